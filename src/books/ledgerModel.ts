// The ledger's records: entry shape, categories, methods, and repair of a stored list.
import { own } from '../shell/dict';
import { KEYS } from '../shell/keys';

export type LedgerType = 'in' | 'out';

export interface LedgerEntry {
  id: string;
  date: string;
  type: LedgerType;
  category: string;
  note: string;
  amount: number;
  method: string;
}

export const LEDGER_KEY = KEYS.ledger;

export const OTHER_CAT = 'อื่นๆ';

export const LEDGER_CATS: Record<LedgerType, string[]> = {
  in: ['ขายสินค้า', 'บริการ', 'ค่าสมาชิก', OTHER_CAT],
  out: ['ต้นทุนสินค้า', 'ค่าดำเนินการ', 'การตลาด', OTHER_CAT],
};

export const LDG_COLORS: Record<LedgerType, Record<string, string>> = {
  in: { 'ขายสินค้า': '#22c55e', 'บริการ': '#3b82f6', 'ค่าสมาชิก': '#f59e0b', [OTHER_CAT]: '#a855f7' },
  out: { 'ต้นทุนสินค้า': '#ef4444', 'ค่าดำเนินการ': '#3b82f6', 'การตลาด': '#f59e0b', [OTHER_CAT]: '#a855f7' },
};

export const LEDGER_METHODS = ['โอนเงิน', 'QR Code', 'บัตรเครดิต', 'เงินสด'];

export const TYPE_LABEL: Record<LedgerType, string> = { in: 'รายรับ', out: 'รายจ่าย' };

/** Colour of a category; unknown categories are drawn purple. */
export function ldgColor(type: LedgerType, category: string): string {
  return own(LDG_COLORS[type], category) ?? '#a855f7';
}

/** The category an entry is counted under: foreign categories go to "อื่นๆ". */
export function ldgCatOf(entry: Pick<LedgerEntry, 'type' | 'category'>): string {
  return LEDGER_CATS[entry.type].includes(entry.category) ? entry.category : OTHER_CAT;
}

/** Creation time in ms followed by a random 0–999. */
export function ldgNewId(now: number = Date.now()): string {
  return String(now) + String(Math.floor(Math.random() * 1000));
}

/** Rounds to 2 decimals; anything that is not a number gives 0. */
export function round2(value: unknown): number {
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? Math.round(n * 100) / 100 : 0;
}

/**
 * Reads a stored list defensively: a non-list is empty; items that are not income or
 * expense records are dropped; damaged fields of the others are made usable.
 */
export function ldgRepair(raw: unknown): LedgerEntry[] {
  if (!Array.isArray(raw)) return [];
  const out: LedgerEntry[] = [];
  raw.forEach((item, i) => {
    if (!item || typeof item !== 'object') return;
    const e = item as Record<string, unknown>;
    if (e.type !== 'in' && e.type !== 'out') return;
    const text = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');
    out.push({
      id: text(e.id) || `old${i}`,
      date: text(e.date),
      type: e.type,
      category: text(e.category) || OTHER_CAT,
      note: text(e.note),
      amount: round2(e.amount),
      method: text(e.method),
    });
  });
  return out;
}
