// @vitest-environment happy-dom
// The auto tab drawn from the store: the panels of each mode, hostile texts shown
// as text, damaged stored values kept aside, and the editor's and import's writes.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setCurrentUser } from '../../../src/shell/session';
import { KEYS, lineModeKey, localGroupsKey } from '../../../src/shell/keys';
import { renderAutoUI } from '../../../src/autosend/view/view';
import { relay, takeGroupsAnswer } from '../../../src/autosend/relay/relayState';
import { importFavJobs, openAutoJobModal, saveAutoJob } from '../../../src/autosend/view/editor';
import { autoJobs } from '../../../src/autosend/autoStore';
import { setJobTime, toggleAutoJob } from '../../../src/autosend/jobActions';

const HOSTILE = '<img src=x onerror="globalThis.pwned=1">"\'\n' + 'ก'.repeat(10_000);

function draw(): HTMLElement {
  const pane = document.createElement('div');
  pane.id = 'aiAutoPane';
  document.body.replaceChildren(pane);
  renderAutoUI(pane);
  return pane;
}

const has = (pane: HTMLElement, css: string) => pane.querySelector(css) !== null;

beforeEach(() => {
  localStorage.clear();
  setCurrentUser('somchai');
  Object.assign(relay, { lineGroups: [], lineLoaded: false, lineLoadErr: '', lineOwnConnected: false, serviceMode: null, lineSlots: 1 });
  localStorage.setItem(KEYS.templates, JSON.stringify([{ id: 7, name: 'แบบ 1', owner: 'somchai', doc: {} }]));
});

describe('the auto tab by mode', () => {
  it.each([
    ['local', {}, ['.auto-local', '.auto-schedule', '.auto-history'], ['.auto-connect']],
    ['byo', {}, ['.auto-connect'], ['.auto-schedule', '.auto-history', '.auto-own']],
    ['byo', { own_connected: true, own: { name: 'ร้าน' } }, ['.auto-own', '.auto-schedule', '.auto-history'], ['.auto-connect']],
    ['central', { credits: 12 }, ['.auto-central', '.auto-schedule', '.auto-history'], ['.auto-local']],
  ])('%s %j', (mode, answer, shown, hidden) => {
    localStorage.setItem(lineModeKey('somchai'), JSON.stringify(mode));
    takeGroupsAnswer({ ok: true, groups: [], ...answer });
    const pane = draw();
    expect(pane.querySelector('.auto-banner')?.textContent).toContain('ส่งใบแนวทางเข้ากลุ่มไลน์อัตโนมัติ');
    expect(pane.querySelectorAll('.auto-mode')).toHaveLength(3);
    expect(pane.querySelector('.auto-mode.on')?.getAttribute('data-mode')).toBe(mode);
    for (const css of shown) expect(has(pane, css), css).toBe(true);
    for (const css of hidden) expect(has(pane, css), css).toBe(false);
  });

  it('without a stored mode takes the service\'s, and before any answer the own channel', () => {
    expect(draw().querySelector('.auto-mode.on')?.getAttribute('data-mode')).toBe('byo');
    takeGroupsAnswer({ ok: true, mode: 'central' });
    expect(draw().querySelector('.auto-mode.on')?.getAttribute('data-mode')).toBe('central');
  });

  it('central mode: no slots in the answer gives one; 0 slots shows the full card and an empty bar', () => {
    localStorage.setItem(lineModeKey('somchai'), '"central"');
    takeGroupsAnswer({ ok: true, groups: [] });
    expect(draw().querySelector('.auto-slots')?.textContent).toBe('0/1 ช่อง');
    takeGroupsAnswer({ ok: true, groups: [], slots: 0 });
    const pane = draw();
    expect(pane.querySelector('.auto-full .auto-group-name')?.textContent).toBe('ช่องเต็มแล้ว (0/0)');
    expect((pane.querySelector('.auto-bar-fill') as HTMLElement).style.width).toBe('0%');
  });

  it('a failed load shows its message in a strip, but not for an unreachable service', () => {
    localStorage.setItem(lineModeKey('somchai'), '"central"');
    takeGroupsAnswer({ ok: false, error: 'no_line_token' });
    expect(draw().querySelector('.auto-load-err')?.textContent).toBe('ระบบส่งไลน์ยังไม่เปิดใช้งานฝั่งเซิร์ฟเวอร์');
    takeGroupsAnswer({ ok: false, error: 'bad_response' });
    expect(has(draw(), '.auto-load-err')).toBe(false);
  });
});

describe('stored values', () => {
  it('hostile names, captions and messages are shown as text', () => {
    localStorage.setItem(lineModeKey('somchai'), '"local"');
    localStorage.setItem(localGroupsKey('somchai'), JSON.stringify([HOSTILE]));
    localStorage.setItem(KEYS.autosend, JSON.stringify([{ id: 1, owner: 'somchai', lotto: HOSTILE, tpl: 7, time: '09:00', groups: [HOSTILE], caption: HOSTILE, enabled: true, lastSent: '' }]));
    localStorage.setItem(KEYS.autosendLog, JSON.stringify([{ t: 0, owner: 'somchai', lotto: HOSTILE, ok: false, msg: HOSTILE }]));
    const pane = draw();
    expect(pane.querySelectorAll('img')).toHaveLength(0);
    expect(pane.querySelector('.auto-job-lotto')?.textContent).toBe(HOSTILE);
    expect(pane.querySelector('.auto-log-msg')?.textContent).toBe(HOSTILE);
    expect(pane.querySelector('.auto-group-name')?.textContent).toBe(HOSTILE);
    expect((globalThis as { pwned?: number }).pwned).toBeUndefined();
  });

  it.each([
    [KEYS.autosend, '{"not":"a list"'],
    [KEYS.autosend, '{"id":1}'],
    [KEYS.autosendLog, 'garbage'],
  ])('a damaged %s is kept aside and the tab opens', (key, text) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    localStorage.setItem(lineModeKey('somchai'), '"local"');
    localStorage.setItem(key, text);
    const pane = draw();
    expect(has(pane, '.auto-schedule')).toBe(true);
    expect(localStorage.getItem(key + '.damaged')).toBe(text);
    saveAutoJob(undefined, { lotto: 'หวยลาว', tpl: 7, time: '09:00', days: [1], groups: [], caption: '' });
    expect(localStorage.getItem(key + '.damaged')).toBe(text);
    expect(autoJobs()).toHaveLength(1);
  });
});

describe('making jobs', () => {
  it('the editor refuses a missing time or day, and in a relay mode a missing group', () => {
    localStorage.setItem(lineModeKey('somchai'), '"central"');
    const toast = document.createElement('div');
    toast.id = 'toast';
    document.body.replaceChildren(toast);
    const f = { lotto: 'หวยลาว', tpl: 7, time: '09:00', days: [1], groups: ['G1'], caption: '' };
    const refusals = [{ ...f, time: '' }, { ...f, days: [] }, { ...f, groups: [] }].map((bad) => [saveAutoJob(undefined, bad), toast.textContent]);
    expect(refusals).toEqual([[false, 'เลือกเวลาก่อน'], [false, 'เลือกอย่างน้อย 1 วัน'], [false, 'เลือกอย่างน้อย 1 กลุ่ม']]);
    expect(autoJobs()).toEqual([]);
    expect(saveAutoJob(undefined, f)).toBe(true);
    expect(autoJobs()).toMatchObject([{ owner: 'somchai', enabled: true, lastSent: '', groups: ['G1'] }]);
  });

  it('importing five saved lotteries of which two have jobs adds three, ids one apart, every day', () => {
    localStorage.setItem(lineModeKey('somchai'), '"local"');
    localStorage.setItem(KEYS.aiFav, JSON.stringify(['A', 'B', 'C', 'D', 'E']));
    localStorage.setItem(KEYS.autosend, JSON.stringify([
      { id: 1, owner: 'somchai', lotto: 'B', tpl: 7, time: '07:00', groups: [], caption: '', enabled: true, lastSent: '' },
      { id: 2, owner: 'somchai', lotto: 'D', tpl: 7, time: '07:00', groups: [], caption: '', enabled: true, lastSent: '' },
      { id: 3, owner: 'other', lotto: 'A', tpl: 7, time: '07:00', groups: [], caption: '', enabled: true, lastSent: '' },
    ]));
    importFavJobs(7, '10:15', [], 5000);
    const added = autoJobs().slice(2);
    expect(added.map((j) => [j.id, j.lotto, j.time, j.days])).toEqual([
      [5000, 'A', '10:15', [0, 1, 2, 3, 4, 5, 6]], [5001, 'C', '10:15', [0, 1, 2, 3, 4, 5, 6]], [5002, 'E', '10:15', [0, 1, 2, 3, 4, 5, 6]],
    ]);
    expect(JSON.parse(localStorage.getItem(KEYS.autosend) ?? '[]')[0].owner).toBe('other');
  });
});

describe('changing a job on its card', () => {
  it('the switch leaves the mark; a later time re-arms today, an earlier one does not', () => {
    vi.useFakeTimers({ now: new Date(2026, 0, 5, 12, 0) });
    try {
      localStorage.setItem(KEYS.autosend, JSON.stringify([{ id: 1, owner: 'somchai', lotto: 'x', tpl: 7, time: '09:00', groups: [], caption: '', enabled: true, lastSent: '2026-1-5' }]));
      toggleAutoJob(1);
      expect(autoJobs()[0]).toMatchObject({ enabled: false, lastSent: '2026-1-5' });
      setJobTime(1, '');
      setJobTime(1, '08:00');
      expect(autoJobs()[0]).toMatchObject({ time: '08:00', lastSent: '2026-1-5' });
      setJobTime(1, '18:00');
      expect(autoJobs()[0]).toMatchObject({ time: '18:00', lastSent: '' });
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('the job editor', () => {
  it('lists the catalogue by display name, the user\'s templates and local groups; saves what is chosen', () => {
    localStorage.setItem(lineModeKey('somchai'), '"local"');
    localStorage.setItem(localGroupsKey('somchai'), JSON.stringify(['ก', 'ข']));
    localStorage.setItem(KEYS.names, JSON.stringify({ 'ฮานอย HD': 'ฮานอย <HD>' }));
    vi.stubGlobal('allCats', () => [{ label: 'x', names: ['หวยลาว', 'ฮานอย HD'] }]);
    try {
      openAutoJobModal();
      const options = [...document.querySelectorAll('.auto-lotto option')].map((o) => [(o as HTMLOptionElement).value, o.textContent]);
      expect(options).toEqual([['หวยลาว', 'หวยลาว'], ['ฮานอย HD', 'ฮานอย <HD>']]);
      expect([...document.querySelectorAll('.auto-tpl option')].map((o) => o.textContent)).toEqual(['แบบ 1']);
      expect((document.querySelector('.auto-time') as HTMLInputElement).value).toBe('09:00');
      expect(document.querySelectorAll('.auto-day input:checked')).toHaveLength(7);
      (document.querySelector('.auto-lotto') as HTMLSelectElement).value = 'ฮานอย HD';
      (document.querySelector('.auto-checks input[value="ข"]') as HTMLInputElement).checked = true;
      (document.querySelector('.auto-caption') as HTMLTextAreaElement).value = '  แนวทาง{หวย}  ';
      [...document.querySelectorAll('button')].find((b) => b.textContent === 'จันทร์-ศุกร์')?.click();
      (document.querySelector('.auto-save-job') as HTMLButtonElement).click();
      expect(autoJobs()).toMatchObject([{ lotto: 'ฮานอย HD', tpl: 7, time: '09:00', days: [1, 2, 3, 4, 5], groups: ['ข'], caption: 'แนวทาง{หวย}' }]);
      openAutoJobModal(autoJobs()[0].id);
      expect(document.querySelector('.modal-title')?.textContent).toBe('แก้ไขรายการส่งออโต้');
      expect([...document.querySelectorAll('.auto-checks input:checked')].map((c) => (c as HTMLInputElement).value)).toEqual(['ข']);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('refuses to open without templates, and in a relay mode without linked groups', () => {
    document.body.innerHTML = '<div id="toast"></div>';
    localStorage.setItem(lineModeKey('somchai'), '"byo"');
    openAutoJobModal();
    expect(document.getElementById('toast')?.textContent).toBe('ยังไม่มีกลุ่มที่ผูกไว้ — กด "เพิ่มกลุ่มไลน์" ก่อน');
    localStorage.removeItem(KEYS.templates);
    openAutoJobModal();
    expect(document.getElementById('toast')?.textContent).toBe('ยังไม่มีเท็มเพลต — ไปที่ "สร้างภาพ" แล้วกด "บันทึกเป็นเท็มเพลต" ก่อน');
    expect(document.querySelector('.auto-editor')).toBeNull();
  });
});
