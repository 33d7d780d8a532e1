// The chip in the chat view's top bar tells how the chat views connect: through the
// proxy the user set, or directly. It shows only what the host reports in force and
// changes nothing by itself.
import { toast } from '../shell/toast';
import { uiPrompt } from '../shell/modal';
import { byId } from '../shell/dom';
import { errorText, hasHost } from '../shell/host';
import { chatProxyApplied, chatProxyReady, onChatProxyChange, setChatProxy, storedChatProxy } from './proxy';

export const CHIP_DIRECT = 'เชื่อมต่อตรง (ไม่ผ่านพร็อกซี)';
export const CHIP_PROXY = 'แชทผ่านพร็อกซี:';

/** What the chip shows for the proxy in force ('' direct, null unknown). */
export function ipChipParts(proxy: string | null): { icon: string; label: string; address: string } {
  if (proxy === null) return { icon: '🛡️', label: '', address: '—' };
  if (proxy === '') return { icon: '🌐', label: CHIP_DIRECT, address: '' };
  return { icon: '🛡️', label: CHIP_PROXY, address: proxy };
}

export function renderIpChip(proxy: string | null = chatProxyApplied()): void {
  const chip = byId('ipChip');
  if (!chip) return;
  const parts = ipChipParts(proxy);
  chip.replaceChildren(parts.icon + ' ');
  if (parts.label) {
    const label = document.createElement('span');
    label.textContent = parts.label;
    chip.append(label);
  }
  if (parts.address) {
    const addr = document.createElement('span');
    addr.className = 'ip-addr';
    addr.id = 'ipAddr';
    addr.textContent = parts.address;
    chip.append(parts.label ? ' ' : '', addr);
  }
  chip.title = 'ตั้งพร็อกซีของแชท';
}

/**
 * Asks for a new proxy address and puts it in force. `covered` parks the chat views
 * while the dialog is open (they would lie over it); `reloadAll` makes the services
 * connect again on the new route.
 */
export async function chatProxyEdit(
  covered: <T>(work: () => Promise<T>) => Promise<T>,
  reloadAll: () => void,
): Promise<void> {
  if (!hasHost()) {
    toast('⚠️ ตั้งพร็อกซีของแชทได้เฉพาะในโปรแกรมเดสก์ท็อป');
    return;
  }
  const typed = await covered(() =>
    uiPrompt({
      title: 'พร็อกซีของแชท',
      label: 'ที่อยู่พร็อกซี เช่น socks5://127.0.0.1:1080 หรือ http://host:3128 — เว้นว่างเพื่อเชื่อมต่อตรง',
      value: storedChatProxy(),
      placeholder: 'socks5://127.0.0.1:1080',
      okText: 'บันทึก',
    }),
  );
  if (typed === null) return;
  try {
    const { proxy, stored } = await setChatProxy(typed);
    reloadAll();
    if (!stored) toast('⚠️ ใช้พร็อกซีนี้แล้ว แต่บันทึกไม่ได้ (พื้นที่จัดเก็บเต็ม)');
    else toast(proxy ? '✅ แชทเชื่อมต่อผ่านพร็อกซี ' + proxy : '✅ แชทเชื่อมต่อตรง (ไม่ผ่านพร็อกซี)');
  } catch (e) {
    const why = errorText(e);
    if (why.includes('name and password')) toast('⚠️ ไม่รองรับชื่อผู้ใช้และรหัสผ่านในที่อยู่พร็อกซี');
    else if (why.startsWith('bad_proxy')) toast('⚠️ ที่อยู่พร็อกซีไม่ถูกต้อง — ใช้รูปแบบ socks5://host:port หรือ http://host:port');
    else toast('⚠️ ตั้งพร็อกซีไม่สำเร็จ: ' + why);
  }
}

/** Shows the proxy in force and keeps the chip up to date. */
export function startIpChip(): void {
  renderIpChip();
  onChatProxyChange(renderIpChip);
  void chatProxyReady();
}
