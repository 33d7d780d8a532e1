// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';

const prompts: Array<Record<string, unknown>> = [];
let promptAnswer: string | null = null;
vi.mock('../../../src/shell/modal', () => ({
  uiPrompt: vi.fn(async (opts: Record<string, unknown>) => {
    prompts.push(opts);
    return promptAnswer;
  }),
  uiConfirm: vi.fn(async () => true),
}));
vi.mock('../../../src/templates/thumb', () => ({ makeThumb: vi.fn(async () => 'data:image/jpeg;base64,THUMB') }));
vi.mock('../../../src/designer/openDoc', async (orig) => ({ ...(await orig<object>()), loadTemplate: vi.fn() }));

const toasts: string[] = [];
vi.mock('../../../src/shell/toast', () => ({ toast: (m: string) => toasts.push(m) }));

const { importTplFile, saveTemplate, seedDefaults, delMyTpl, makePreset, myTemplates, usePreset } = await import('../../../src/templates/actions');
const { setCurrentUser } = await import('../../../src/shell/session');
const { editor } = await import('../../../src/designer/state');
const { loadTemplate } = await import('../../../src/designer/openDoc');

const doc = { ratio: '1:1', bg: null, bgColor: '#222b45', elements: [{ id: 1, type: 'text', text: 'x' }] };
const file = (o: unknown) => new Blob([typeof o === 'string' ? o : JSON.stringify(o)]);
const stored = (key: string) => JSON.parse(localStorage.getItem(key) ?? 'null');

beforeEach(() => {
  localStorage.clear();
  toasts.length = 0;
  prompts.length = 0;
  setCurrentUser('ann');
  document.body.innerHTML = '<input id="docTitle" value="">';
  editor.doc = JSON.parse(JSON.stringify(doc));
});

describe('saving the working document', () => {
  it('proposes "เท็มเพลตของฉัน" for an empty title; a cleared name saves nothing', async () => {
    promptAnswer = '';
    await saveTemplate();
    expect(prompts[0]).toMatchObject({ title: 'บันทึกเป็นเท็มเพลต', label: 'ตั้งชื่อเท็มเพลต', value: 'เท็มเพลตของฉัน', okText: 'บันทึก' });
    expect(localStorage.getItem('lotto_templates')).toBeNull();
    expect(toasts).toEqual([]);
  });

  it('appends a record with a copy of the document and the title', async () => {
    (document.getElementById('docTitle') as HTMLInputElement).value = 'แนวทาง';
    promptAnswer = 'ของฉัน';
    await saveTemplate();
    const [rec] = stored('lotto_templates');
    expect(rec).toMatchObject({ name: 'ของฉัน', owner: 'ann', thumb: 'data:image/jpeg;base64,THUMB', title: 'แนวทาง', doc });
    expect(Object.keys(rec)).toEqual(['id', 'name', 'owner', 'thumb', 'doc', 'title']);
    expect(toasts).toEqual(['💾 กำลังบันทึก...', '💾 บันทึกเท็มเพลตแล้ว']);
  });

  it('a refused write reports storage full and leaves the stored list as it was', async () => {
    localStorage.setItem('lotto_templates', '[{"id":1,"owner":"ann","name":"old"}]');
    const spy = vi.spyOn(localStorage, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    promptAnswer = 'x';
    await saveTemplate();
    await importTplFile(file({ doc }));
    spy.mockRestore();
    expect(localStorage.getItem('lotto_templates')).toBe('[{"id":1,"owner":"ann","name":"old"}]');
    expect(toasts.slice(-1)).toEqual(['⚠️ พื้นที่จัดเก็บเต็ม — ลบเท็มเพลตเก่าก่อน']);
    expect(toasts).toContain('⚠️ พื้นที่จัดเก็บเต็ม — ลองลบเท็มเพลตเก่าออกก่อน');
  });
});

describe('importing a file', () => {
  it.each([
    ['a file that is not JSON', 'not json', '⚠️ ไฟล์ไม่ถูกต้อง (อ่านไม่ได้)', 0],
    ['doc.elements not an array', { doc: { elements: 1 } }, '⚠️ ไม่ใช่ไฟล์เท็มเพลตที่ถูกต้อง', 0],
    ['an unmarked file with a document', { doc }, '✅ นำเข้าเท็มเพลต "" แล้ว', 1],
    ['a named template file', { _type: 'kirrowa-template', v: 1, name: 'A<b>', doc }, '✅ นำเข้าเท็มเพลต "A<b>" แล้ว', 1],
  ])('%s', async (_what, content, message, count) => {
    await importTplFile(file(content));
    expect(toasts).toEqual([message]);
    expect(myTemplates()).toHaveLength(count);
  });

  it('the same file twice gives two separate own templates', async () => {
    await importTplFile(file({ name: 'A', doc }));
    await importTplFile(file({ name: 'A', doc }));
    const ids = myTemplates().map((t) => t.id);
    expect(ids).toHaveLength(2);
    expect(ids[0]).not.toBe(ids[1]);
  });

  it('a stored list that is damaged is kept aside before the import writes over it', async () => {
    localStorage.setItem('lotto_templates', '{"not":"a list"}');
    await importTplFile(file({ doc }));
    expect(localStorage.getItem('lotto_templates.damaged')).toBe('{"not":"a list"}');
    expect(myTemplates()).toHaveLength(1);
  });
});

describe('presets, deleting and opening', () => {
  it('make-preset copies an own template under the new name; deleting removes only it', async () => {
    await importTplFile(file({ name: 'A', title: '', doc }));
    const [own] = myTemplates();
    promptAnswer = 'ร้าน';
    await makePreset(own.id);
    expect(prompts.at(-1)).toMatchObject({ value: 'A' });
    expect(stored('lotto_presets')).toMatchObject([{ name: 'ร้าน', doc, thumb: '' }]);
    expect(toasts.at(-1)).toBe('⭐ เพิ่ม "ร้าน" เป็นเท็มเพลตสำเร็จรูปแล้ว');
    await delMyTpl(own.id);
    expect(myTemplates()).toHaveLength(0);
    expect(stored('lotto_presets')).toHaveLength(1);
  });

  it("a preset with an empty title opens with its name", async () => {
    localStorage.setItem('lotto_presets', JSON.stringify([{ id: 7, name: 'P', title: '', thumb: '', doc }]));
    await usePreset(7);
    expect(loadTemplate).toHaveBeenLastCalledWith(doc, 'P');
  });
});

describe('seeding at start', () => {
  const g = globalThis as Record<string, unknown>;
  it('makes the first built-in the working document only once per computer', () => {
    g.DEFAULT_TEMPLATE = { id: 990001, name: 'ตัวอย่าง', title: 'T', thumb: '', doc };
    seedDefaults();
    expect(stored('lotto_current')).toEqual(doc);
    expect(stored('lotto_default_v1')).toBe(true);
    localStorage.setItem('lotto_current', '{"ratio":"4:5","elements":[]}');
    localStorage.setItem('lotto_presets', '[]');
    localStorage.setItem('lotto_templates', '[]');
    seedDefaults();
    expect(stored('lotto_current')).toEqual({ ratio: '4:5', elements: [] });
    expect(stored('lotto_presets')).toHaveLength(1);
    delete g.DEFAULT_TEMPLATE;
  });
});
