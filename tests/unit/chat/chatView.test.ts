// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

type Call = { cmd: string; args: Record<string, unknown> };

/** A stand-in for the host's bridge that records calls and keeps child view places. */
function fakeHost() {
  const calls: Call[] = [];
  const places = new Map<string, { x: number; y: number }>();
  (globalThis as Record<string, unknown>).tavelon = {
    invoke: async (cmd: string, args: Record<string, unknown> = {}) => {
      calls.push({ cmd, args });
      await Promise.resolve();
      switch (cmd) {
        case 'chat_services':
          return { line: 'http://stub/line', whatsapp: 'http://stub/wa', messenger: 'http://stub/fb' };
        case 'chat_proxy':
          return { proxy: String(args.address) };
        case 'child_view_create':
          places.set(String(args.label), { x: Number(args.x), y: Number(args.y) });
          return { handle: args.label };
        case 'child_view_move':
          places.set(String(args.handle), { x: Number(args.x), y: Number(args.y) });
          return null;
        case 'host_events':
          return new Promise(() => undefined);  // nothing happens
        default:
          return null;
      }
    },
  };
  return { calls, places, created: () => calls.filter((c) => c.cmd === 'child_view_create').map((c) => c.args.label) };
}

const settle = async () => {
  for (let i = 0; i < 30; i++) await Promise.resolve();
};

async function loadChat() {
  vi.resetModules();
  document.body.innerHTML =
    '<main><section class="view" id="view-editor"></section><section class="view" id="view-chat" hidden></section></main>';
  const { joinPage } = await import('../../../src/shell/subsystem');
  const { switchView } = await import('../../../src/shell/app');
  const { chat } = await import('../../../src/chat');
  for (const name of [...Object.keys(chat.globals ?? {}), ...Object.keys(chat.getters ?? {})]) delete (globalThis as Record<string, unknown>)[name];
  joinPage(chat);
  const view = await import('../../../src/chat/chatView');
  return { switchView, view };
}

// Timers stay fake throughout, so a test's late re-show never reaches the next test.
beforeEach(() => {
  localStorage.clear();
  delete (globalThis as Record<string, unknown>).tavelon;
  vi.useFakeTimers();
});
afterEach(() => {
  vi.clearAllTimers();
  vi.useRealTimers();
});

describe('chat view over child views', { timeout: 60_000 }, () => {
  it('first entry makes only the LINE view, after the proxy is in force, at the service address', async () => {
    const host = fakeHost();
    const { switchView } = await loadChat();
    switchView('chat');
    await settle();
    expect(host.created()).toEqual(['cwv-line']);
    const order = host.calls.map((c) => c.cmd);
    expect(order.indexOf('chat_proxy')).toBeLessThan(order.indexOf('child_view_create'));
    expect(host.calls.find((c) => c.cmd === 'child_view_create')?.args.url).toBe('http://stub/line');
    expect(document.getElementById('chatHint')?.hidden).toBe(true);
    expect(document.querySelector('.chat-tab.active')?.textContent).toBe('LINE OA');
  });

  it('opening a second service parks the first; going back makes no new view', async () => {
    const host = fakeHost();
    const { switchView, view } = await loadChat();
    switchView('chat');
    await settle();
    await view.chatOpen('whatsapp');
    expect(host.places.get('cwv-line')).toEqual({ x: -6000, y: -6000 });
    expect(host.places.get('cwv-whatsapp')).toEqual({ x: 0, y: 0 });
    await view.chatOpen('line');
    expect(host.created()).toEqual(['cwv-line', 'cwv-whatsapp']);
    expect(host.places.get('cwv-whatsapp')).toEqual({ x: -6000, y: -6000 });
    expect(view.chatCurrent()).toBe('line');
    expect((globalThis as Record<string, unknown>).chatCur).toBe('line');
    // The slip panel re-places the shown service without naming it.
    await view.chatShow();
    expect(host.places.get('cwv-line')).toEqual({ x: 0, y: 0 });
    expect(host.places.get('cwv-whatsapp')).toEqual({ x: -6000, y: -6000 });
  });

  it('leaving while a service is being opened leaves every view parked', async () => {
    const host = fakeHost();
    const { switchView, view } = await loadChat();
    switchView('chat');
    await settle();
    const opening = view.chatOpen('messenger');
    switchView('editor');
    await opening;
    await settle();
    expect(host.created()).toEqual(['cwv-line', 'cwv-messenger']);
    for (const place of host.places.values()) expect(place).toEqual({ x: -6000, y: -6000 });
  });

  it('the late re-show follows only the service still shown in the chat view', async () => {
    const host = fakeHost();
    const { switchView, view } = await loadChat();
    switchView('chat');
    await vi.advanceTimersByTimeAsync(0);
    const moves = () => host.calls.filter((c) => c.cmd === 'child_view_move').length;
    const before = moves();
    await vi.advanceTimersByTimeAsync(view.CHAT_RESHOW_MS);
    expect(moves()).toBe(before + 1);  // shown again once
    await view.chatOpen('whatsapp');
    switchView('editor');
    const parked = moves();
    await vi.advanceTimersByTimeAsync(view.CHAT_RESHOW_MS);
    expect(moves()).toBe(parked);
  });

  it('reload before any service does nothing; the slip panel narrows the host by a class', async () => {
    const host = fakeHost();
    const { view } = await loadChat();
    view.chatReload();
    await settle();
    expect(host.calls.filter((c) => c.cmd === 'child_view_reload')).toEqual([]);
    view.chatSetSlipOpen(true);
    expect(document.getElementById('view-chat')?.classList.contains('slip-open')).toBe(true);
    view.chatSetSlipOpen(false);
    expect(document.getElementById('view-chat')?.classList.contains('slip-open')).toBe(false);
    expect(document.querySelector('#view-chat #slipPanel')).not.toBeNull();
  });

  it('without the host the hint offers the service in the browser', async () => {
    const { switchView } = await loadChat();
    const opened = vi.spyOn(window, 'open').mockReturnValue(null);
    switchView('chat');
    await settle();
    const hint = document.getElementById('chatHint')!;
    expect(hint.hidden).toBe(false);
    expect(hint.textContent).toContain('แชทฝังในตัวโปรแกรมใช้ได้เฉพาะเวอร์ชันเดสก์ท็อป (.exe)');
    const button = hint.querySelector('button')!;
    expect(button.textContent).toBe('เปิดในเบราว์เซอร์แทน');
    button.click();
    expect(opened).toHaveBeenCalledWith('https://chat.line.biz/', '_blank', 'noopener');
  });
});

describe('IP chip', { timeout: 60_000 }, () => {
  it('shows the proxy in force, or that the chat connects directly, never a made-up address', async () => {
    const { ipChipParts, CHIP_DIRECT } = await import('../../../src/chat/ipChip');
    expect(CHIP_DIRECT).toBe('เชื่อมต่อตรง (ไม่ผ่านพร็อกซี)');
    expect(ipChipParts('')).toMatchObject({ label: CHIP_DIRECT, address: '' });
    expect(ipChipParts('socks5://127.0.0.1:1080')).toMatchObject({ address: 'socks5://127.0.0.1:1080' });
    expect(ipChipParts(null)).toMatchObject({ label: '', address: '—' });
  });

  it('the chip shows what the host answers, and a refused stored address falls back to direct', async () => {
    const host = fakeHost();
    localStorage.setItem('lotto_chat_proxy', JSON.stringify('http://a:1'));
    const tavelon = (globalThis as unknown as { tavelon: { invoke: (c: string, a?: Record<string, unknown>) => Promise<unknown> } }).tavelon;
    const real = tavelon.invoke;
    tavelon.invoke = async (cmd, args = {}) => {
      if (cmd === 'chat_proxy' && args.address === 'http://a:1') {
        host.calls.push({ cmd, args });
        throw 'bad_proxy: refused';
      }
      return real(cmd, args);
    };
    await loadChat();
    await settle();
    expect(host.calls.filter((c) => c.cmd === 'chat_proxy').map((c) => c.args.address)).toEqual(['http://a:1', '']);
    expect(document.getElementById('ipChip')?.textContent).toBe('🌐 เชื่อมต่อตรง (ไม่ผ่านพร็อกซี)');
  });
});
