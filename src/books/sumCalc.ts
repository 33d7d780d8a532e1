// The money summary's rules: sums and statuses, roster sync, closing a cycle,
// settings changes (names are keys, so duplicates are refused) and date look-up.
import {
  HISTORY_MAX,
  STATUS_NEG,
  STATUS_POS,
  addDays,
  clampCycleDays,
  dayStart,
  freshRow,
  sumAlign,
  sumCoveredDays,
  type SumRow,
  type SumSettings,
  type SumStore,
} from './sumModel';
import { dict, own, type Dict } from '../shell/dict';
import { isBlankAmount, parseAmount, typedSign } from '../shell/amount';

const amount = (v: unknown): number => {
  const n = typeof v === 'number' ? v : Number(v);
  return Number.isFinite(n) ? n : 0;
};

/** Sum of the row's amounts on the current websites; other names are ignored. */
export function sumWebTot(row: SumRow, websites: string[]): number {
  return websites.reduce((s, w) => s + amount(own(row.web, w)), 0);
}

export function sumNet(row: SumRow, websites: string[]): number {
  return amount(row.advance) + sumWebTot(row, websites);
}

export const RED = '#ff5a54';
export const GREEN = '#3ddc84';
export const ZERO = '#c9ccd4';

export function sumStatus(net: number, s: Pick<SumSettings, 'statusPos' | 'statusNeg'>): { text: string; color: string } {
  return net < 0 ? { text: s.statusNeg, color: RED } : { text: s.statusPos, color: GREEN };
}

/** Colour class of an amount: red below 0, green above, plain at 0. */
export function sumCol(v: number): 'neg' | 'pos' | 'zero' {
  return v < 0 ? 'neg' : v > 0 ? 'pos' : 'zero';
}

export function colorBySign(v: number): string {
  return v < 0 ? RED : v > 0 ? GREEN : ZERO;
}

export interface SumTotals {
  advance: number;
  web: Dict<number>;
  webTot: number;
  net: number;
}

export function sumTotals(rows: SumRow[], websites: string[]): SumTotals {
  const t: SumTotals = { advance: 0, web: dict(websites.map((w) => [w, 0] as const)), webTot: 0, net: 0 };
  for (const r of rows) {
    t.advance += amount(r.advance);
    for (const w of websites) t.web[w] += amount(own(r.web, w));
    t.webTot += sumWebTot(r, websites);
    t.net += sumNet(r, websites);
  }
  return t;
}

/** Rebuilds a tier's rows from its member list; the last row of a name counts. */
export function syncRoster(store: SumStore, tier: string): SumRow[] {
  const byName = new Map<string, SumRow>();
  for (const r of own(store.cur.rows, tier) ?? []) byName.set(r.name, r);
  const rows = (own(store.settings.members, tier) ?? []).map((m) => byName.get(m) ?? freshRow(m));
  store.cur.rows[tier] = rows;
  return rows;
}

/**
 * The advance a typed text stands for, or null when it is not a number. An advance
 * typed by hand is money drawn, so it is recorded as negative whatever its sign,
 * unless a plus sign is typed. `carried` is the carried balance the cell held when
 * editing began: retyping that same amount keeps its sign.
 */
export function advanceFromInput(text: string, carried?: number): number | null {
  if (isBlankAmount(text)) return 0;
  const n = parseAmount(text);
  if (n === null) return null;
  const abs = Math.abs(n);
  const sign = typedSign(text);
  if (sign === 1) return abs;
  if (sign === 0 && carried !== undefined && abs === Math.abs(carried)) return carried;
  return -abs || 0;
}

/** A website amount: 0 when blank, null when not a number. */
export function webAmountFromInput(text: string): number | null {
  return isBlankAmount(text) ? 0 : parseAmount(text);
}

/** Nets this small are rounding noise from adding decimal amounts, not balances. */
const isZero = (v: number) => Math.abs(v) < 1e-9;

/** A deep copy of the rows of all tiers, keeping the maps free of inherited keys. */
export function cloneRows(rows: SumStore['cur']['rows']): SumStore['cur']['rows'] {
  return dict(Object.entries(rows).map(([tier, list]) => [tier, list.map((r) => ({ ...r, web: dict(Object.entries(r.web)) }))] as const));
}

/** Saves the current cycle to the history and starts a new one today. */
export function sumCloseCycle(store: SumStore, carry: boolean, now: number = Date.now()): void {
  const closed = cloneRows(store.cur.rows);
  store.history.unshift({ start: store.cur.start, days: store.settings.cycleDays, rows: closed, savedAt: now });
  if (store.history.length > HISTORY_MAX) store.history.length = HISTORY_MAX;
  const websites = store.settings.websites;
  const rows: SumStore['cur']['rows'] = dict();
  for (const tier of store.settings.tiers) {
    rows[tier] = (own(store.settings.members, tier) ?? []).map((name) => {
      const row = freshRow(name);
      if (carry) {
        const old = (own(closed, tier) ?? []).find((r) => r.name === name);
        const net = old ? sumNet(old, websites) : 0;
        if (old && !old.cleared && !isZero(net)) {
          row.advance = net;
          row.carried = true;
        }
      }
      return row;
    });
  }
  store.cur = { start: dayStart(now), rows };
}

export function sumSaveCycleTo(store: SumStore, daysText: string, weekday: number): void {
  store.settings.cycleDays = clampCycleDays(daysText);
  store.settings.startDay = Number.isInteger(weekday) && weekday >= 0 && weekday <= 6 ? weekday : 1;
  store.cur.start = sumAlign(store.cur.start, store.settings.startDay);
}

export function sumSaveTextTo(store: SumStore, pos: string, neg: string): void {
  store.settings.statusPos = pos.trim() || STATUS_POS;
  store.settings.statusNeg = neg.trim() || STATUS_NEG;
}

export const DUP_TIER = '⚠️ มีลำดับชั้นชื่อนี้อยู่แล้ว — ตั้งชื่ออื่น';
export const DUP_WEB = '⚠️ มีเว็บชื่อนี้อยู่แล้ว — ตั้งชื่ออื่น';
export const DUP_MEMBER = '⚠️ มีลูกสายชื่อนี้ในชั้นนี้อยู่แล้ว — ตั้งชื่ออื่น';
export const LAST_TIER = 'ต้องมีอย่างน้อย 1 ชั้น';

/** Settings changes answer null when done, or the refusal to show. */
export type Refusal = string | null;

export function addTier(store: SumStore, name: string): Refusal {
  const s = store.settings;
  if (s.tiers.includes(name)) return DUP_TIER;
  s.tiers.push(name);
  if (!own(s.members, name)) s.members[name] = [];
  return null;
}

export function renameTier(store: SumStore, from: string, to: string): Refusal {
  const s = store.settings;
  const i = s.tiers.indexOf(from);
  if (i < 0) return null;
  if (s.tiers.includes(to)) return DUP_TIER;
  s.tiers[i] = to;
  s.members[to] = own(s.members, from) ?? [];
  delete s.members[from];
  const rows = own(store.cur.rows, from);
  if (rows) store.cur.rows[to] = rows;
  delete store.cur.rows[from];
  return null;
}

export function delTier(store: SumStore, name: string): Refusal {
  const s = store.settings;
  if (s.tiers.length <= 1) return LAST_TIER;
  s.tiers = s.tiers.filter((t) => t !== name);
  delete s.members[name];
  delete store.cur.rows[name];
  return null;
}

function eachCurRow(store: SumStore, fn: (r: SumRow) => void): void {
  for (const rows of Object.values(store.cur.rows)) rows.forEach(fn);
}

export function addWeb(store: SumStore, name: string): Refusal {
  if (store.settings.websites.includes(name)) return DUP_WEB;
  store.settings.websites.push(name);
  return null;
}

export function renameWeb(store: SumStore, from: string, to: string): Refusal {
  const w = store.settings.websites;
  const i = w.indexOf(from);
  if (i < 0) return null;
  if (w.includes(to)) return DUP_WEB;
  w[i] = to;
  eachCurRow(store, (r) => {
    if (Object.hasOwn(r.web, from)) {
      r.web[to] = r.web[from];
      delete r.web[from];
    }
  });
  return null;
}

export function delWeb(store: SumStore, name: string): Refusal {
  store.settings.websites = store.settings.websites.filter((w) => w !== name);
  eachCurRow(store, (r) => delete r.web[name]);
  return null;
}

export function addMember(store: SumStore, tier: string, name: string): Refusal {
  const list = own(store.settings.members, tier) ?? (store.settings.members[tier] = []);
  if (list.includes(name)) return DUP_MEMBER;
  list.push(name);
  return null;
}

/** The names of a text with one name per line, trimmed, blanks left out. */
export function namesFromLines(text: string): string[] {
  return text.split(/\r?\n/).map((n) => n.trim()).filter(Boolean);
}

/** Adds several members at once; names already in the tier (or repeated) are skipped. */
export function addMembers(store: SumStore, tier: string, names: string[]): { added: string[]; skipped: string[] } {
  const added: string[] = [];
  const skipped: string[] = [];
  for (const name of names) (addMember(store, tier, name) ? skipped : added).push(name);
  return { added, skipped };
}

export function renameMember(store: SumStore, tier: string, from: string, to: string): Refusal {
  const list = own(store.settings.members, tier) ?? [];
  const i = list.indexOf(from);
  if (i < 0) return null;
  if (list.includes(to)) return DUP_MEMBER;
  list[i] = to;
  const row = (own(store.cur.rows, tier) ?? []).find((r) => r.name === from);
  if (row) row.name = to;
  return null;
}

export function delMember(store: SumStore, tier: string, name: string): Refusal {
  const list = own(store.settings.members, tier) ?? [];
  store.settings.members[tier] = list.filter((m) => m !== name);
  const rows = own(store.cur.rows, tier);
  if (rows) store.cur.rows[tier] = rows.filter((r) => r.name !== name);
  return null;
}

/** Where a picked day (local midnight) belongs: the current cycle, the range a history entry covered, or nowhere. */
export function sumFindDay(store: SumStore, day: number): { kind: 'current' } | { kind: 'history'; index: number } | { kind: 'none' } {
  const inSpan = (start: number, days: number) => day >= dayStart(start) && day < addDays(start, days);
  if (inSpan(store.cur.start, store.settings.cycleDays)) return { kind: 'current' };
  const index = store.history.findIndex((h) => inSpan(h.start, sumCoveredDays(h)));
  return index >= 0 ? { kind: 'history', index } : { kind: 'none' };
}
