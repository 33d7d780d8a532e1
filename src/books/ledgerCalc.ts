// The ledger's figures for a period: ranges, totals, daily series, category sums.
import { TH_MON, daysBetween, isoAdd } from './helpers';
import { LEDGER_CATS, ldgCatOf, type LedgerEntry, type LedgerType } from './ledgerModel';

export type LdgPeriod = 'today' | 'month' | 'year';

export interface DateRange {
  start: string;
  end: string;
}

/** Longest daily series drawn; covers a year and keeps picked ranges bounded. */
export const MAX_DAYS = 400;

/** The range of a period, or of the picked day when there is one. */
export function ldgRange(period: LdgPeriod, pickedDay: string | null, today: string): DateRange {
  if (pickedDay) return { start: pickedDay, end: pickedDay };
  if (period === 'today') return { start: today, end: today };
  if (period === 'year') return { start: today.slice(0, 4) + '-01-01', end: today };
  return { start: today.slice(0, 7) + '-01', end: today };
}

/** The same number of days, ending the day before the range starts. */
export function ldgPrevRange(range: DateRange): DateRange {
  const len = daysBetween(range.start, range.end);
  const end = isoAdd(range.start, -1);
  return { start: isoAdd(end, -(len - 1)), end };
}

export function inRange(e: LedgerEntry, r: DateRange): boolean {
  return e.date >= r.start && e.date <= r.end;
}

export interface CatSum {
  name: string;
  sum: number;
  count: number;
}

export interface Totals {
  inc: number;
  exp: number;
  profit: number;
  count: number;
  cats: Record<LedgerType, CatSum[]>;
}

export interface DayPoint {
  iso: string;
  label: string;
  inc: number;
  exp: number;
}

export function ldgTotals(entries: LedgerEntry[], r: DateRange): Totals {
  const cats: Record<LedgerType, CatSum[]> = {
    in: LEDGER_CATS.in.map((name) => ({ name, sum: 0, count: 0 })),
    out: LEDGER_CATS.out.map((name) => ({ name, sum: 0, count: 0 })),
  };
  let inc = 0;
  let exp = 0;
  let count = 0;
  for (const e of entries) {
    if (!inRange(e, r)) continue;
    count++;
    if (e.type === 'in') inc += e.amount;
    else exp += e.amount;
    const cat = cats[e.type].find((c) => c.name === ldgCatOf(e));
    if (cat) {
      cat.sum += e.amount;
      cat.count++;
    }
  }
  return { inc, exp, profit: inc - exp, count, cats };
}

/** Daily income and expense sums from start to end, at most MAX_DAYS days. */
export function ldgDaily(entries: LedgerEntry[], r: DateRange): DayPoint[] {
  const n = Math.min(daysBetween(r.start, r.end), MAX_DAYS);
  const days: DayPoint[] = [];
  const byIso = new Map<string, DayPoint>();
  for (let i = 0; i < n; i++) {
    const iso = isoAdd(r.start, i);
    const [, m, d] = iso.split('-').map(Number);
    const p = { iso, label: `${d} ${TH_MON[m - 1]}`, inc: 0, exp: 0 };
    days.push(p);
    byIso.set(iso, p);
  }
  for (const e of entries) {
    const p = byIso.get(e.date);
    if (!p) continue;
    if (e.type === 'in') p.inc += e.amount;
    else p.exp += e.amount;
  }
  return days;
}

/** Percent change against the previous value; rising when p ≥ 0. */
export function ldgChg(cur: number, prev: number): { p: number; up: boolean } {
  const p = prev > 0 ? ((cur - prev) / prev) * 100 : cur > 0 ? 100 : 0;
  return { p, up: p >= 0 };
}

export const UP_COLOR = '#37d67a';
export const DOWN_COLOR = '#ff6b6f';

/** The card's change line: "↑ +12.5% จากช่วงก่อน" or "↓ 150.0% จากช่วงก่อน". */
export function ldgChgText(cur: number, prev: number): { text: string; color: string } {
  const { p, up } = ldgChg(cur, prev);
  const mag = Math.abs(p).toFixed(1);
  return { text: (up ? '↑ +' : '↓ ') + mag + '% จากช่วงก่อน', color: up ? UP_COLOR : DOWN_COLOR };
}

/** The category table's change: "↑ 12.5%" or "↓ 3.0%". */
export function ldgCatChgText(sum: number, prevSum: number): { text: string; color: string } {
  const { p, up } = ldgChg(sum, prevSum);
  return { text: (up ? '↑ ' : '↓ ') + Math.abs(p).toFixed(1) + '%', color: up ? UP_COLOR : DOWN_COLOR };
}

const newestFirst = (a: LedgerEntry, b: LedgerEntry) =>
  a.date !== b.date ? (a.date < b.date ? 1 : -1) : a.id < b.id ? 1 : a.id > b.id ? -1 : 0;

/** Every entry of the range: latest date first (then greater id as text), or the reverse. */
export function ldgInRange(entries: LedgerEntry[], r: DateRange, latestFirst = true): LedgerEntry[] {
  const sorted = entries.filter((e) => inRange(e, r)).sort(newestFirst);
  return latestFirst ? sorted : sorted.reverse();
}

/** Entries of the range, latest date first, then greater id (as text) first; at most `limit`. */
export function ldgLatest(entries: LedgerEntry[], r: DateRange, limit = 7): LedgerEntry[] {
  return ldgInRange(entries, r).slice(0, limit);
}

/** Share of a part in percent with one decimal ("0.0" for an empty whole). */
export function sharePct(part: number, whole: number): string {
  return (whole > 0 ? (part / whole) * 100 : 0).toFixed(1);
}
