// The schedule block (one card per job) and the history block (15 newest entries).
import type { LineMode } from '../autoStore';
import { btn, h, para } from './dom';
import { daysLabel, jobDays, jobGroups, logTime, todayKey, type AutoJob, type LogEntry } from '../schedule/jobs';
import type { TemplateInfo } from '../outside';

export const HISTORY_SHOWN = 15;

export interface JobActions {
  edit(id?: number): void;
  importFav(): void;
  toggle(id: number): void;
  setTime(id: number, time: string): void;
  test(id: number): void;
  remove(id: number): void;
  displayName(lotto: string): string;
  flag(lotto: string): HTMLElement | null;
}

/** The state pill of a job, first match. */
export function jobPill(job: AutoJob, now: Date): { text: string; cls: string } {
  if (!job.enabled) return { text: 'พักอยู่', cls: 'paused' };
  if (job.lastSent === todayKey(now)) return { text: 'ส่งแล้ววันนี้', cls: 'sent' };
  if (!jobDays(job).includes(now.getDay())) return { text: 'วันนี้ไม่ส่ง', cls: 'off' };
  return { text: 'รอส่งเวลา ' + job.time, cls: 'waiting' };
}

/** The destination chip of a job card. */
export function destinationText(job: AutoJob, mode: LineMode): string {
  const n = jobGroups(job).length;
  if (mode !== 'local') return 'ส่งเข้า ' + n + ' กลุ่ม';
  return n ? 'ส่งเข้า ' + n + ' กลุ่ม (LINE PC)' : 'แชทที่เปิดอยู่ (LINE PC)';
}

function jobCard(job: AutoJob, mode: LineMode, templates: TemplateInfo[], now: Date, a: JobActions): HTMLElement {
  const card = h('div', 'auto-job' + (job.enabled ? '' : ' dim'));
  card.dataset.id = String(job.id);
  const time = h('input', 'auto-job-time');
  time.type = 'time';
  time.value = typeof job.time === 'string' ? job.time : '';
  time.addEventListener('change', () => a.setTime(job.id, time.value));
  const name = h('div', 'auto-job-name');
  const flag = a.flag(job.lotto);
  if (flag) name.append(flag, ' ');
  name.append(h('span', 'auto-job-lotto', a.displayName(job.lotto)));
  const pill = jobPill(job, now);
  const chips = h('div', 'auto-chips');
  const tpl = templates.find((t) => t.id === job.tpl);
  chips.append(h('span', 'auto-chip', daysLabel(job.days)), h('span', 'auto-chip', tpl ? 'เท็มเพลต: ' + tpl.name : '(เท็มเพลตถูกลบ)'),
    h('span', 'auto-chip', destinationText(job, mode)));
  if (typeof job.caption === 'string' && job.caption) chips.append(h('span', 'auto-chip', 'มีข้อความแนบ'));
  const main = h('div', 'auto-job-main');
  main.append(name, chips);
  const toggle = btn('auto-switch' + (job.enabled ? ' on' : ''), '', () => a.toggle(job.id),
    job.enabled ? 'กำลังทำงาน — คลิกเพื่อพัก' : 'พักอยู่ — คลิกเพื่อเปิด');
  const acts = h('div', 'auto-acts');
  acts.append(toggle, btn('btn ghost auto-small auto-test', 'ส่งทดสอบตอนนี้', () => a.test(job.id)),
    btn('btn ghost auto-small auto-edit', 'แก้ไข', () => a.edit(job.id)), btn('btn ghost auto-small danger-text auto-del', 'ลบ', () => a.remove(job.id)));
  card.append(time, main, h('span', 'auto-pill ' + pill.cls, pill.text), acts);
  return card;
}

export function scheduleBlock(jobs: AutoJob[], mode: LineMode, templates: TemplateInfo[], saved: number, now: Date, a: JobActions): HTMLElement {
  const box = h('div', 'auto-schedule');
  const head = h('div', 'auto-head');
  head.append(h('h4', '', 'ตารางส่งออโต้'), h('span', 'auto-count', jobs.length + ' รายการ'));
  if (saved) head.append(btn('auto-link auto-import-open', 'ดึงรายการที่บันทึก (' + saved + ')', a.importFav));
  head.append(btn('auto-link auto-add-job', '＋ เพิ่มหวย', () => a.edit()));
  box.append(head);
  if (!jobs.length) {
    const pieces: Array<string | { b: string }> = ['ยังไม่มีรายการตั้งเวลา — กด ', { b: '＋ เพิ่มหวย' }];
    if (saved) pieces.push(' หรือ ', { b: 'ดึงรายการที่บันทึก' });
    pieces.push(' เพื่อเริ่ม');
    box.append(para('auto-empty', ...pieces));
    return box;
  }
  for (const job of jobs) box.append(jobCard(job, mode, templates, now, a));
  return box;
}

export function historyBlock(entries: LogEntry[]): HTMLElement {
  const box = h('div', 'auto-history');
  box.append(h('h4', '', 'ประวัติการส่งล่าสุด'));
  if (!entries.length) {
    box.append(h('div', 'auto-muted auto-empty', 'ยังไม่มีประวัติ'));
    return box;
  }
  for (const e of entries.slice(0, HISTORY_SHOWN)) {
    const row = h('div', 'auto-log');
    row.append(h('span', 'auto-dot ' + (e.ok ? 'ok' : 'bad')), h('span', 'auto-log-time', logTime(e.t)), ' ',
      h('b', '', String(e.lotto ?? '')), ' — ', h('span', 'auto-log-msg', String(e.msg ?? '')));
    box.append(row);
  }
  return box;
}
