// Auto-send jobs and log entries: their shape, the calendar rules they use and the
// pure operations on the stored lists. No DOM and no store here.

export interface AutoJob {
  id: number;
  owner: string;
  /** catalogue name of the lottery; its display name is looked up at every use */
  lotto: string;
  /** id of one of the user's template records */
  tpl: number;
  /** HH:MM, 24-hour local time */
  time: string;
  /** weekdays, 0 Sunday … 6 Saturday; missing or empty means every day */
  days?: number[];
  /** local group names, or linked group ids in the relay modes */
  groups: string[];
  caption: string;
  enabled: boolean;
  /** today key of the day the job last fired or was marked missed; '' when never */
  lastSent: string;
}

export interface LogEntry {
  t: number;
  owner: string;
  /** the display name at the time */
  lotto: string;
  ok: boolean;
  msg: string;
}

/** Each user keeps this many log entries, newest first. */
export const LOG_KEEP = 50;
export const ALL_DAYS = [0, 1, 2, 3, 4, 5, 6] as const;
export const WEEKDAYS = [1, 2, 3, 4, 5] as const;
export const DOW_TH = ['อา', 'จ', 'อ', 'พ', 'พฤ', 'ศ', 'ส'] as const;

const isObject = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object' && !Array.isArray(v);

/** The user's jobs among the stored list (anything else stored stays untouched). */
export function ownJobs(all: unknown[], user: string): AutoJob[] {
  return all.filter((j): j is AutoJob => isObject(j) && j.owner === user);
}

/** The stored list after writing the user's jobs: the others unchanged and first, then the user's. */
export function withOwnJobs(all: unknown[], user: string, mine: AutoJob[]): unknown[] {
  return [...all.filter((j) => !(isObject(j) && j.owner === user)), ...mine];
}

export function ownLogs(all: unknown[], user: string): LogEntry[] {
  return all.filter((e): e is LogEntry => isObject(e) && e.owner === user);
}

/** The stored log after adding an entry for its owner: others first, then the owner's newest 50. */
export function withLogEntry(all: unknown[], entry: LogEntry): unknown[] {
  const others = all.filter((e) => !(isObject(e) && e.owner === entry.owner));
  return [...others, ...[entry, ...ownLogs(all, entry.owner)].slice(0, LOG_KEEP)];
}

/** A job's weekdays: every day when missing, empty or not a list. */
export function jobDays(job: Pick<AutoJob, 'days'>): number[] {
  const days = Array.isArray(job.days) ? job.days.filter((d) => Number.isInteger(d) && d >= 0 && d <= 6) : [];
  return days.length ? days : [...ALL_DAYS];
}

/** The text of a job's days for its card. */
export function daysLabel(days: readonly number[] | undefined): string {
  const set = new Set(jobDays({ days: days ? [...days] : undefined }));
  const is = (want: readonly number[]) => set.size === want.length && want.every((d) => set.has(d));
  if (set.size === 7) return 'ทุกวัน';
  if (is(WEEKDAYS)) return 'จันทร์-ศุกร์';
  if (is([0, 6])) return 'เสาร์-อาทิตย์';
  return ALL_DAYS.filter((d) => set.has(d)).map((d) => DOW_TH[d]).join(' ');
}

/** Local year-month-day without leading zeros (2026-1-5); compared for equality only. */
export function todayKey(now: Date): string {
  return `${now.getFullYear()}-${now.getMonth() + 1}-${now.getDate()}`;
}

/** Day/month/Buddhist-era year without leading zeros (5/1/2569). */
export function thDateStr(now: Date): string {
  return `${now.getDate()}/${now.getMonth() + 1}/${now.getFullYear() + 543}`;
}

/** The caption with every {หวย} and {วันที่} filled in. */
export function fillCaption(caption: unknown, displayName: string, now: Date): string {
  const text = typeof caption === 'string' ? caption : '';
  return text.split('{หวย}').join(displayName).split('{วันที่}').join(thDateStr(now));
}

const TIME_RE = /^([01]\d|2[0-3]):([0-5]\d)$/;

/** Minute of the day of an HH:MM text, or null when it is not one. */
export function minuteOf(time: unknown): number | null {
  const m = typeof time === 'string' ? TIME_RE.exec(time) : null;
  return m ? Number(m[1]) * 60 + Number(m[2]) : null;
}

/** The local time as HH:MM. */
export function hhmm(now: Date): string {
  return `${String(now.getHours()).padStart(2, '0')}:${String(now.getMinutes()).padStart(2, '0')}`;
}

/**
 * After a time change: a job already marked today runs again today when its new
 * time is later than now.
 */
export function rearmed(job: AutoJob, now: Date): AutoJob {
  if (job.lastSent === todayKey(now) && job.time > hhmm(now)) return { ...job, lastSent: '' };
  return job;
}

/** The job's destinations as non-empty texts. */
export function jobGroups(job: Pick<AutoJob, 'groups'>): string[] {
  return Array.isArray(job.groups) ? job.groups.filter((g): g is string => typeof g === 'string' && g !== '') : [];
}

/** Time of a log entry as day/month hh:mm. */
export function logTime(t: unknown): string {
  if (typeof t !== 'number' || !Number.isFinite(t)) return '';
  const d = new Date(t);
  return `${d.getDate()}/${d.getMonth() + 1} ${hhmm(d)}`;
}
