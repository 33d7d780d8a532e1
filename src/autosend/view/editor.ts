// The job editor and the import of the saved list. Both refuse to open without a
// template, and in a relay mode without a linked group.
import { closeModal, openModalCard } from '../../shell/modal';
import { CURRENT_USER } from '../../shell/session';
import { toast } from '../../shell/toast';
import { autoJobs, localGroups, saveAutoJobs } from '../autoStore';
import { btn, h, para, q } from './dom';
import { ALL_DAYS, DOW_TH, WEEKDAYS, jobDays, rearmed, type AutoJob } from '../schedule/jobs';
import { isRelayMode, lineMode } from '../lineMode';
import { allLotteries, displayName, savedList, showBatchTab, userTemplates } from '../outside';
import { redrawAuto } from '../redraw';
import { relay } from '../relay/relayState';
import { NO_LINKED, NO_TEMPLATES, PICK_GROUP } from '../schedule/texts';

/** Why jobs cannot be made now, or null when they can. */
function cannotMakeJobs(): string | null {
  if (!userTemplates().length) return NO_TEMPLATES;
  if (isRelayMode(lineMode()) && !relay.lineGroups.length) return NO_LINKED;
  return null;
}

function field(card: HTMLElement, label: string, control: HTMLElement): void {
  // A block, not a label: a press on a day button would also reach the first day chip through a label.
  const box = h('div', 'auto-field');
  box.append(h('span', 'auto-field-label', label), control);
  card.append(box);
}

function select(cls: string, options: Array<[string, string]>, value: string): HTMLSelectElement {
  const s = h('select', cls);
  for (const [v, text] of options) {
    const o = h('option', '', text);
    o.value = v;
    s.append(o);
  }
  if (options.some(([v]) => v === value)) s.value = value;
  return s;
}

/** Checkboxes of destinations: [value, shown name]; ticked when listed, or the only one for a new job. */
function groupChecks(choices: Array<[string, string]>, ticked: string[] | null): HTMLElement {
  const box = h('div', 'auto-checks');
  for (const [value, name] of choices) {
    const row = h('label', 'auto-check');
    const c = h('input');
    c.type = 'checkbox';
    c.value = value;
    c.checked = ticked ? ticked.includes(value) : choices.length === 1;
    row.append(c, h('span', '', name));
    box.append(row);
  }
  return box;
}

const ticked = (box: HTMLElement | null): string[] =>
  box ? [...box.querySelectorAll<HTMLInputElement>('input[type=checkbox]:checked')].map((c) => c.value) : [];

export function openAutoJobModal(id?: number): void {
  const refusal = cannotMakeJobs();
  if (refusal) {
    toast(refusal);
    return;
  }
  const job = id === undefined ? undefined : autoJobs().find((j) => j.id === id);
  const mode = lineMode();
  const card = openModalCard(closeModal, { cardClass: 'auto-dialog auto-editor' });
  card.append(h('h3', 'modal-title', job ? 'แก้ไขรายการส่งออโต้' : 'เพิ่มเวลาส่งออโต้'));

  const names = allLotteries();
  if (job && typeof job.lotto === 'string' && !names.includes(job.lotto)) names.unshift(job.lotto);
  // Without the catalogue on the page the lottery is typed by its catalogue name.
  let lotto: HTMLSelectElement | HTMLInputElement;
  if (names.length) {
    lotto = select('modal-input auto-lotto', names.map((n) => [n, displayName(n)]), job?.lotto ?? names[0]);
  } else {
    lotto = h('input', 'modal-input auto-lotto');
    lotto.value = typeof job?.lotto === 'string' ? job.lotto : '';
  }
  field(card, 'หวย', lotto);

  const templates = userTemplates();
  const tpl = select('modal-input auto-tpl', templates.map((t) => [String(t.id), t.name]), String(job?.tpl ?? templates[0].id));
  field(card, 'เท็มเพลต (แพทเทิร์น)', tpl);

  const time = h('input', 'modal-input auto-time');
  time.type = 'time';
  time.value = job?.time ?? '09:00';
  field(card, 'เวลาส่ง (เวลาเดิมทุกวันที่เลือก)', time);

  const days = h('div', 'auto-days');
  const on = new Set(job ? jobDays(job) : ALL_DAYS);
  const chips = ALL_DAYS.map((d) => {
    const c = h('input');
    c.type = 'checkbox';
    c.value = String(d);
    c.checked = on.has(d);
    const chip = h('label', 'auto-day');
    chip.append(c, h('span', '', DOW_TH[d]));
    days.append(chip);
    return c;
  });
  const setDays = (want: readonly number[]) => chips.forEach((c, d) => (c.checked = want.includes(d)));
  days.append(btn('btn ghost auto-small', 'ทุกวัน', () => setDays(ALL_DAYS)), btn('btn ghost auto-small', 'จันทร์-ศุกร์', () => setDays(WEEKDAYS)));
  field(card, 'ส่งวันไหนบ้าง', days);

  let groupsBox: HTMLElement | null = null;
  if (mode === 'local') {
    const local = localGroups();
    if (local.length) {
      groupsBox = groupChecks(local.map((g) => [g, g]), job ? job.groups ?? [] : null);
      field(card, 'ส่งเข้ากลุ่ม (เลือกได้หลายกลุ่ม · ไม่เลือก = แชทที่เปิดอยู่)', groupsBox);
    } else {
      card.append(para('auto-note', 'ยังไม่มีกลุ่มปลายทาง — กด ' + q('＋ เพิ่มกลุ่ม') + ' ด้านบนก่อน (หรือปล่อยว่าง = ส่งเข้าแชทที่เปิดอยู่)'));
    }
  } else {
    groupsBox = groupChecks(relay.lineGroups.map((g) => [g.group_id, g.name]), job ? job.groups ?? [] : null);
    field(card, 'ส่งเข้ากลุ่ม (เลือกได้หลายกลุ่ม — 1 กลุ่ม = 1 เครดิต)', groupsBox);
  }

  const caption = h('textarea', 'modal-input auto-caption');
  caption.rows = 2;
  caption.placeholder = 'เช่น แนวทาง{หวย} ประจำวันที่ {วันที่}';
  caption.value = typeof job?.caption === 'string' ? job.caption : '';
  field(card, 'ข้อความแนบท้ายรูป (ไม่บังคับ — ใช้ {หวย} {วันที่} ได้)', caption);

  const row = h('div', 'modal-buttons');
  row.append(btn('btn ghost', 'ยกเลิก', closeModal), btn('btn primary auto-save-job', 'บันทึก', () => saveAutoJob(job?.id, {
    lotto: lotto.value,
    tpl: Number(tpl.value),
    time: time.value,
    days: chips.filter((c) => c.checked).map((c) => Number(c.value)),
    groups: ticked(groupsBox),
    caption: caption.value.trim(),
  })));
  card.append(row);
}

export interface JobFields {
  lotto: string;
  tpl: number;
  time: string;
  days: number[];
  groups: string[];
  caption: string;
}

/** Stores the editor's fields as a new job or into an existing one; false (editor open) when refused. */
export function saveAutoJob(id: number | undefined, f: JobFields, now = new Date()): boolean {
  if (!f.lotto.trim()) return refuse('เลือกหวยก่อน');
  if (!f.time) return refuse('เลือกเวลาก่อน');
  if (!f.days.length) return refuse('เลือกอย่างน้อย 1 วัน');
  if (isRelayMode(lineMode()) && !f.groups.length) return refuse(PICK_GROUP);
  const jobs = autoJobs();
  const i = id === undefined ? -1 : jobs.findIndex((j) => j.id === id);
  if (i >= 0) {
    jobs[i] = rearmed({ ...jobs[i], ...f }, now);
  } else {
    jobs.push({ id: freeJobId(jobs, now.getTime()), owner: CURRENT_USER(), ...f, enabled: true, lastSent: '' });
  }
  saveAutoJobs(jobs);
  closeModal();
  redrawAuto();
  toast('บันทึกรายการส่งออโต้แล้ว');
  return true;
}

function refuse(msg: string): false {
  toast(msg);
  return false;
}

/** Ids are creation times; a job made in the same millisecond as another takes the next number. */
function freeJobId(jobs: AutoJob[], wanted: number): number {
  let id = wanted;
  while (jobs.some((j) => j.id === id)) id++;
  return id;
}

export function openImportFavModal(): void {
  const list = savedList();
  if (!list.length) {
    toast('ยังไม่มีรายการที่บันทึก — ไปแท็บ ② เลือกหวยแล้วกด ' + q('บันทึกรายการ') + ' ก่อน');
    showBatchTab();
    return;
  }
  const refusal = cannotMakeJobs();
  if (refusal) {
    toast(refusal);
    return;
  }
  const have = new Set(autoJobs().map((j) => j.lotto));
  const fresh = list.filter((n) => !have.has(n));
  if (!fresh.length) {
    toast('หวยทั้ง ' + list.length + ' อันจากรายการอยู่ในตารางครบแล้ว');
    return;
  }
  const mode = lineMode();
  const card = openModalCard(closeModal, { cardClass: 'auto-dialog auto-import' });
  card.append(h('h3', 'modal-title', 'ดึงรายการที่บันทึกเข้าตารางส่ง'));
  const skipped = list.length - fresh.length;
  card.append(para('modal-msg', 'จะเพิ่ม ' + fresh.length + ' หวย' + (skipped ? ' (อีก ' + skipped + ' อันมีในตารางแล้ว — ข้าม)' : '')
    + '\nทุกหวยใช้เท็มเพลต กลุ่ม และเวลาเดียวกัน — แก้เวลาทีละหวยได้ในตารางทีหลัง'));
  const names = h('div', 'auto-import-names');
  for (const n of fresh) names.append(h('span', 'auto-chip', displayName(n)));
  card.append(names);
  const templates = userTemplates();
  const tpl = select('modal-input auto-tpl', templates.map((t) => [String(t.id), t.name]), String(templates[0].id));
  field(card, 'เท็มเพลต (ใช้กับทุกหวย)', tpl);
  let groupsBox: HTMLElement | null = null;
  if (mode === 'local') {
    card.append(para('auto-note', 'โหมดไลน์ในคอม: ทุกหวยส่งเข้า', { b: 'แชทที่เปิดค้างไว้ใน LINE PC' }));
  } else {
    groupsBox = groupChecks(relay.lineGroups.map((g) => [g.group_id, g.name]), null);
    field(card, 'ส่งเข้ากลุ่ม (ใช้กับทุกหวย — 1 กลุ่ม = 1 เครดิต)', groupsBox);
  }
  const time = h('input', 'modal-input auto-time');
  time.type = 'time';
  time.value = '09:00';
  field(card, 'เวลาเริ่มต้น (แก้ทีละหวยได้ทีหลัง)', time);
  const row = h('div', 'modal-buttons');
  row.append(btn('btn ghost', 'ยกเลิก', closeModal), btn('btn primary auto-import-ok', 'เพิ่ม ' + fresh.length + ' หวยเข้าตาราง',
    () => importFavJobs(Number(tpl.value), time.value || '09:00', ticked(groupsBox))));
  card.append(row);
}

/** Adds a job for each lottery of the saved list that has none yet; ids count up from now. */
export function importFavJobs(tpl: number, time: string, groups: string[], now = Date.now()): boolean {
  if (isRelayMode(lineMode()) && !groups.length) return refuse(PICK_GROUP);
  const jobs = autoJobs();
  const have = new Set(jobs.map((j) => j.lotto));
  const owner = CURRENT_USER();
  let id = freeJobId(jobs, now);
  let added = 0;
  for (const lotto of savedList()) {
    if (have.has(lotto)) continue;
    have.add(lotto);
    jobs.push({ id, owner, lotto, tpl, time, groups: [...groups], days: [...ALL_DAYS], caption: '', enabled: true, lastSent: '' });
    id = freeJobId(jobs, id + 1);
    added++;
  }
  saveAutoJobs(jobs);
  closeModal();
  redrawAuto();
  toast('เพิ่ม ' + added + ' หวยเข้าตารางแล้ว — แก้เวลาแต่ละหวยได้ตรงช่องเวลาเลย');
  return true;
}
