// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';

// Building the pickers' 109 chips in this DOM is slow on a busy machine.
vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

let promptAnswer: string | null = null;
vi.mock('../../../src/shell/modal', () => ({ uiPrompt: vi.fn(async () => promptAnswer), uiConfirm: vi.fn(async () => true) }));
const toasts: string[] = [];
vi.mock('../../../src/shell/toast', () => ({ toast: (m: string) => toasts.push(m) }));

const { renderAIView, setAiMode } = await import('../../../src/batch/view');
const actions = await import('../../../src/batch/lottoActions');
const { batchGenerate, aiGenerateSingle, doChooseFolder } = await import('../../../src/batch/generate');
const { ai } = await import('../../../src/batch/state');

type G = Record<string, unknown>;
const g = globalThis as G;
const tplDoc = { ratio: '1:1', bg: null, bgColor: '#000', elements: [{ id: 1, type: 'text', role: 'title', text: 'old', x: 0, y: 0 }] };
const calls: Array<{ cmd: string; args: unknown }> = [];

function chip(mode: 'single' | 'batch', name: string): HTMLElement {
  const picker = document.getElementById(mode === 'single' ? 'aiPickerSingle' : 'aiPickerBatch')!;
  return [...picker.querySelectorAll<HTMLElement>('.lotto-chip')].find((c) => c.dataset.name === name)!;
}
const cats = (mode: 'single' | 'batch') =>
  [...document.querySelectorAll(`#${mode === 'single' ? 'aiPickerSingle' : 'aiPickerBatch'} .lotto-cat`)];
const selNames = () => [...document.querySelectorAll<HTMLElement>('#aiSelPanel .ai-sel-row')].map((r) => r.dataset.name);
const stored = (key: string) => JSON.parse(localStorage.getItem(key) ?? 'null');

beforeEach(async () => {
  localStorage.clear();
  toasts.length = 0;
  calls.length = 0;
  document.body.innerHTML = '<section id="view-ai"></section>';
  ai.batchSel = [];
  ai.batchDir = null;
  ai.mode = 'single';
  g.myTemplatesFull = async () => [{ id: 7, name: 'แบบ A', thumb: 'data:image/png;base64,AA', doc: tplDoc }];
  g.loadTemplate = vi.fn();
  g.FLAGS = { la: 'data:image/svg+xml;base64,AA' };
  g.tavelon = {
    invoke: async (cmd: string, args: unknown) => {
      calls.push({ cmd, args });
      return cmd === 'pick_folder' ? '/home/u/ขาย' : null;
    },
  };
  await renderAIView();
});

describe('the AI view', () => {
  it('shows three tabs, and only the shown tab\'s section', () => {
    expect([...document.querySelectorAll('.ai-tab')].map((t) => t.textContent)).toEqual([
      '① ทำทีละใบ', '② ทำหลายใบพร้อมกัน', '③ ส่งออโต้เข้ากลุ่มไลน์BETA',
    ]);
    setAiMode('batch');
    expect(['aiSingle', 'aiBatch', 'aiAutoPane'].map((id) => document.getElementById(id)!.hidden)).toEqual([true, false, true]);
  });

  it('draws the auto tab through renderAutoUI when auto-send is present', () => {
    const render = vi.fn((c: HTMLElement) => c.append('auto here'));
    g.renderAutoUI = render;
    setAiMode('auto');
    delete g.renderAutoUI;
    expect(render).toHaveBeenCalledWith(document.getElementById('aiAutoPane'));
    expect(document.getElementById('aiAutoPane')!.textContent).toBe('auto here');
  });

  it('lists 4, 24, 16, 34, 15 and 16 lotteries; two added ones make a seventh category that goes with them', async () => {
    expect(cats('batch').map((c) => c.querySelectorAll('.lotto-chip').length)).toEqual([4, 24, 16, 34, 15, 16]);
    for (const name of ['abc', 'ลาวใหม่']) {
      promptAnswer = `  ${name} `;
      await actions.addLotto();
    }
    expect(toasts).toEqual(['เพิ่มหวย "abc" แล้ว', 'เพิ่มหวย "ลาวใหม่" แล้ว']);
    expect(stored('lotto_custom_lotto')).toEqual(['abc', 'ลาวใหม่']);
    const seventh = cats('single')[6];
    expect(seventh.querySelector('.lotto-cat-label')!.textContent).toBe('⭐ หวยที่เพิ่มเอง');
    expect(seventh.querySelector('.lotto-cat-count')!.textContent).toBe('2');
    // The Lao flag for a name holding ลาว, the globe for Latin letters only.
    expect(chip('single', 'abc').querySelector('.lotto-flag')!.textContent).toBe('🌐');
    expect((chip('single', 'ลาวใหม่').querySelector('img.lotto-flag') as HTMLImageElement).alt).toBe('la');
    actions.delLotto('abc');
    actions.delLotto('ลาวใหม่');
    expect(cats('single')).toHaveLength(6);
  });

  it('refuses an existing name but accepts one equal to a custom name', async () => {
    localStorage.setItem('lotto_names', JSON.stringify({ 'หวยลาว': 'ลาวเด็ด' }));
    promptAnswer = 'หวยลาว';
    await actions.addLotto();
    promptAnswer = 'ลาวเด็ด';
    await actions.addLotto();
    expect(toasts).toEqual(['มีหวยนี้อยู่แล้ว', 'เพิ่มหวย "ลาวเด็ด" แล้ว']);
  });

  it('stores a trimmed custom name, and removes it for the catalogue name or nothing', () => {
    const ask = vi.fn<(q?: string, v?: string) => string | null>();
    window.prompt = ask;
    ask.mockReturnValueOnce('  ไทย เด็ด  ');
    actions.editLottoName('หุ้นไทยรวม');
    expect(ask).toHaveBeenCalledWith('แก้ไขชื่อหวย (เว้นว่าง = กลับไปใช้ชื่อเดิม):', 'หุ้นไทยรวม');
    expect(stored('lotto_names')).toEqual({ 'หุ้นไทยรวม': 'ไทย เด็ด' });
    expect(chip('batch', 'หุ้นไทยรวม').querySelector('.lotto-chip-name')!.textContent).toBe('ไทย เด็ด');
    expect(toasts.pop()).toBe('✏️ เปลี่ยนชื่อเป็น "ไทย เด็ด"');
    // Searching finds it by either name.
    for (const q of ['เด็ด', 'ไทยรวม']) {
      actions.filterLotto('batch', q);
      expect(chip('batch', 'หุ้นไทยรวม').hidden).toBe(false);
    }
    actions.filterLotto('batch', 'เด็ด');
    expect(cats('batch').filter((c) => !(c as HTMLElement).hidden)).toHaveLength(1);
    for (const back of ['หุ้นไทยรวม', '']) {
      ask.mockReturnValueOnce('x');
      actions.editLottoName('หุ้นไทยรวม');
      ask.mockReturnValueOnce(back);
      actions.editLottoName('หุ้นไทยรวม');
      expect(stored('lotto_names')).toEqual({});
    }
  });

  it('chooses a whole category after earlier picks, and saves, clears and loads the list in order', () => {
    chip('batch', 'หวยลาว').click();
    chip('batch', 'ฮานอย').click();
    actions.selectCat(0);
    expect(toasts.pop()).toBe('เลือก 4 หวยในหมวดนี้');
    const order = ['หวยลาว', 'ฮานอย', 'หวยรัฐบาลไทย', 'หวยออมสิน', 'หวยธกส.'];
    expect(ai.batchSel).toEqual(order);
    expect(selNames()).toEqual(order);
    expect(chip('batch', 'หวยออมสิน').classList.contains('on')).toBe(true);
    actions.saveBatchSel();
    expect(toasts.pop()).toBe('💾 บันทึกรายการแล้ว 5 หวย');
    actions.clearBatchSel();
    expect(document.querySelector('#aiSelPanel')!.textContent).toContain('ยังไม่ได้เลือกหวย — คลิกรายชื่อหวยทางซ้าย');
    expect(chip('batch', 'หวยลาว').classList.contains('on')).toBe(false);
    actions.loadBatchSel();
    expect(toasts.pop()).toBe('↺ โหลดรายการที่บันทึก (5 หวย)');
    expect(selNames()).toEqual(order);
  });

  it('opens a single sheet in the designer titled with the display name and template name', async () => {
    localStorage.setItem('lotto_names', JSON.stringify({ 'หวยลาว': 'ลาวเด็ด' }));
    await aiGenerateSingle();
    (document.querySelector('#aiTplSingle .ai-tpl-card') as HTMLElement).click();
    await aiGenerateSingle();
    chip('single', 'หวยลาว').click();
    await aiGenerateSingle();
    expect(toasts).toEqual(['เลือกเท็มเพลตก่อน', 'เลือกหวยก่อน', '✨ สร้างใบแนวทาง หวยลาว แล้ว!']);
    const [doc, title] = (g.loadTemplate as ReturnType<typeof vi.fn>).mock.calls[0];
    expect(title).toBe('ลาวเด็ด — แบบ A');
    expect((doc as typeof tplDoc).elements[0].text).toBe('ลาวเด็ด');
  });

  it('asks for a folder before a batch, and leaving the view clears the template choice only', async () => {
    setAiMode('batch');
    (document.querySelector('#aiTplBatch .ai-tpl-card') as HTMLElement).click();
    await batchGenerate();
    chip('batch', 'หวยลาว').click();
    await batchGenerate();
    expect(toasts).toEqual(['เลือกหวยอย่างน้อย 1 อัน', '📁 กรุณากด "เลือกโฟลเดอร์" ด้านบนก่อน']);
    expect(calls).toEqual([]);
    await doChooseFolder();
    expect(toasts.pop()).toBe('✅ เลือกโฟลเดอร์: ขาย');
    await renderAIView();
    await batchGenerate();
    expect(toasts.pop()).toBe('เลือกเท็มเพลตก่อน');
    expect(selNames()).toEqual(['หวยลาว']);
    expect(document.getElementById('aiFolderLabel')!.textContent).toBe('📁 ขาย  (เซฟรูปลงที่นี่)');
    expect(document.getElementById('aiBatch')!.hidden).toBe(false);
  });

  it('stops before the first sheet when the folder cannot be written', async () => {
    ai.batchDir = '/ro';
    g.tavelon = { invoke: async (cmd: string) => { calls.push({ cmd, args: null }); throw 'no_permission: Permission denied (os error 13)'; } };
    await renderAIView();
    (document.querySelector('#aiTplBatch .ai-tpl-card') as HTMLElement).click();
    chip('batch', 'หวยลาว').click();
    await batchGenerate();
    expect(toasts).toEqual(['ไม่ได้รับสิทธิ์เขียนโฟลเดอร์']);
    expect(calls.map((c) => c.cmd)).toEqual(['batch_folder']);
  });

  it('ignores the button while a batch runs and marks it busy until the run ends', async () => {
    ai.batchDir = '/ro';
    let refuse: (why: string) => void = () => undefined;
    g.tavelon = { invoke: (cmd: string) => { calls.push({ cmd, args: null }); return new Promise((_, reject) => { refuse = reject; }); } };
    await renderAIView();
    (document.querySelector('#aiTplBatch .ai-tpl-card') as HTMLElement).click();
    chip('batch', 'หวยลาว').click();
    const go = document.getElementById('aiBatchGo')!;
    const first = batchGenerate();
    await vi.waitFor(() => expect(calls).toHaveLength(1));
    expect([go.getAttribute('aria-busy'), go.getAttribute('aria-disabled')]).toEqual(['true', 'true']);
    await batchGenerate();
    expect(calls).toHaveLength(1);
    refuse('no_permission: Permission denied (os error 13)');
    await first;
    expect([go.getAttribute('aria-busy'), go.getAttribute('aria-disabled')]).toEqual(['false', 'false']);
    expect(ai.running).toBe(false);
  });
});
