// The money summary's store: shape, defaults, repair on read, texts and date formats.
import { KEYS } from '../shell/keys';
import { pad2 } from '../shell/format';
import { TH_MONTHS } from '../sheet';
import { TH_MON } from './helpers';
import { dict, type Dict } from '../shell/dict';

export const SUM_KEY = KEYS.summary;
export const HISTORY_MAX = 200;
export const DAY_MS = 86_400_000;
export const STATUS_POS = 'เจ้ามือส่ง';
export const STATUS_NEG = 'ส่งเจ้ามือ';

export const WD_FULL = ['อาทิตย์', 'จันทร์', 'อังคาร', 'พุธ', 'พฤหัสบดี', 'ศุกร์', 'เสาร์'];
export const TH_MON_FULL = TH_MONTHS;

// Every map keyed by a tier, website or member name is a Dict (no inherited keys),
// so that any name a user types, `constructor` or `__proto__` included, is a plain key.
export interface SumRow {
  name: string;
  advance: number;
  web: Dict<number>;
  cleared: boolean;
  carried: boolean;
}

export type TierRows = Dict<SumRow[]>;

export interface SumSettings {
  tiers: string[];
  websites: string[];
  members: Dict<string[]>;
  cycleDays: number;
  startDay: number;
  statusPos: string;
  statusNeg: string;
}

export interface SumHistEntry {
  start: number;
  days: number;
  rows: TierRows;
  savedAt: number;
}

export interface SumStore {
  settings: SumSettings;
  cur: { start: number; rows: TierRows };
  history: SumHistEntry[];
}

/** Local midnight of the day of `t`. */
export function dayStart(t: number): number {
  const d = new Date(t);
  return new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();
}

/** Local midnight `days` calendar days after the day of `t`. */
export function addDays(t: number, days: number): number {
  const d = new Date(t);
  return new Date(d.getFullYear(), d.getMonth(), d.getDate() + days).getTime();
}

/** Local midnight of the most recent `weekday` on or before the day of `t`. */
export function sumAlign(t: number, weekday: number): number {
  const d = new Date(t);
  return addDays(t, -((d.getDay() - weekday + 7) % 7));
}

export function defaultSettings(): SumSettings {
  return {
    tiers: ['Agent', 'Member'],
    websites: ['เว็บ 1'],
    members: dict([['Agent', []], ['Member', []]]),
    cycleDays: 7,
    startDay: 1,
    statusPos: STATUS_POS,
    statusNeg: STATUS_NEG,
  };
}

export function sumDefault(now: number = Date.now()): SumStore {
  return { settings: defaultSettings(), cur: { start: sumAlign(now, 1), rows: dict() }, history: [] };
}

export function freshRow(name: string): SumRow {
  return { name, advance: 0, web: dict(), cleared: false, carried: false };
}

export const isObj = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object' && !Array.isArray(v);
const finite = (v: unknown): number => {
  const n = typeof v === 'number' ? v : Number(v);
  return Number.isFinite(n) ? n : 0;
};

/** Distinct texts of a list, in order; other items are dropped. */
function names(v: unknown): string[] {
  if (!Array.isArray(v)) return [];
  return [...new Set(v.filter((x): x is string => typeof x === 'string'))];
}

function repairRow(v: unknown): SumRow | null {
  if (!isObj(v)) return null;
  const web = dict<number>();
  if (isObj(v.web)) for (const [k, amt] of Object.entries(v.web)) web[k] = finite(amt);
  return {
    name: typeof v.name === 'string' ? v.name : String(v.name ?? ''),
    advance: finite(v.advance),
    web,
    cleared: v.cleared === true,
    carried: v.carried === true,
  };
}

function repairRows(v: unknown): TierRows {
  const out: TierRows = dict();
  if (!isObj(v)) return out;
  for (const [tier, rows] of Object.entries(v)) {
    if (Array.isArray(rows)) out[tier] = rows.map(repairRow).filter((r): r is SumRow => r !== null);
  }
  return out;
}

export function clampCycleDays(v: unknown): number {
  const n = Math.trunc(finite(v));
  return n === 0 ? 7 : Math.min(60, Math.max(1, n));
}

/**
 * Makes any stored value a usable store, keeping everything readable. `created` is
 * true when there was no store (or no usable one) and it has to be written at once.
 */
export function sumRepair(raw: unknown, now: number = Date.now()): { store: SumStore; created: boolean } {
  if (!isObj(raw)) return { store: sumDefault(now), created: true };
  const def = defaultSettings();
  const s = isObj(raw.settings) ? raw.settings : null;
  let settings: SumSettings;
  if (!s) settings = def;
  else {
    const members = dict<string[]>();
    if (isObj(s.members)) for (const [t, list] of Object.entries(s.members)) members[t] = names(list);
    const statusText = (v: unknown, d: string) => (typeof v === 'string' && v.trim() ? v : d);
    settings = {
      tiers: Array.isArray(s.tiers) ? names(s.tiers) : ['Agent'],
      websites: names(s.websites),
      members,
      cycleDays: s.cycleDays === undefined ? 7 : clampCycleDays(s.cycleDays),
      startDay: Number.isInteger(s.startDay) && (s.startDay as number) >= 0 && (s.startDay as number) <= 6 ? (s.startDay as number) : 1,
      statusPos: statusText(s.statusPos, STATUS_POS),
      statusNeg: statusText(s.statusNeg, STATUS_NEG),
    };
  }
  for (const t of settings.tiers) if (!Object.hasOwn(settings.members, t)) settings.members[t] = [];
  const cur = isObj(raw.cur) ? raw.cur : null;
  const start = cur && typeof cur.start === 'number' && Number.isFinite(cur.start) ? cur.start : dayStart(now);
  const history: SumHistEntry[] = [];
  if (Array.isArray(raw.history)) {
    for (const h of raw.history) {
      if (!isObj(h) || typeof h.start !== 'number' || !Number.isFinite(h.start)) continue;
      history.push({
        start: h.start,
        days: typeof h.days === 'number' && h.days >= 1 ? Math.trunc(h.days) : 7,
        rows: repairRows(h.rows),
        savedAt: finite(h.savedAt),
      });
    }
  }
  return {
    store: { settings, cur: { start, rows: repairRows(cur?.rows) }, history: history.slice(0, HISTORY_MAX) },
    created: false,
  };
}

/** Whole baht with commas and a leading hyphen-minus when negative. */
export function sumMoney(v: unknown): string {
  const n = Math.round(finite(v));
  return (n < 0 ? '-' : '') + String(Math.abs(n)).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

/** "7 ธ.ค." */
export function sumFmtD(t: number): string {
  const d = new Date(t);
  return `${d.getDate()} ${TH_MON[d.getMonth()]}`;
}

/** "7 ธ.ค. 2569 14:05 น." */
export function sumFmtDT(t: number): string {
  const d = new Date(t);
  return `${sumFmtD(t)} ${d.getFullYear() + 543} ${pad2(d.getHours())}:${pad2(d.getMinutes())} น.`;
}

/** "1 ธ.ค. - 7 ธ.ค. 2569" for a cycle of `days` days from `start`. */
export function sumRange(start: number, days: number): string {
  const end = addDays(start, days - 1);
  return `${sumFmtD(start)} - ${sumFmtD(end)} ${new Date(end).getFullYear() + 543}`;
}

/**
 * The days a closed cycle really covered: its own length, or up to its closing day
 * when it was closed before its end (the next cycle starts on the closing day).
 */
export function sumCoveredDays(h: Pick<SumHistEntry, 'start' | 'days' | 'savedAt'>): number {
  const length = h.days >= 1 ? h.days : 7;
  if (!(h.savedAt >= h.start)) return length;
  const toClosing = Math.round((dayStart(h.savedAt) - dayStart(h.start)) / DAY_MS) + 1;
  return Math.min(length, Math.max(1, toClosing));
}
