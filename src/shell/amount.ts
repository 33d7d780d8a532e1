// Reading money typed by a person: "1,500", "1,500.50", " 2 000 ", "-500", "+3,000".

const SPACES = /[\s\u00a0\u202f]/g;
const PLAIN = /^[+-]?(\d+(\.\d*)?|\.\d+)$/;
// Commas only as thousands separators: 1,500 and 12,345,678.9, never 1,50 or ,500.
const GROUPED = /^[+-]?\d{1,3}(,\d{3})+(\.\d*)?$/;

/**
 * The number in an amount text, or null when the text is blank or not a number.
 * Spaces anywhere and commas between groups of three digits are ignored.
 */
export function parseAmount(text: string): number | null {
  const t = String(text ?? '').replace(SPACES, '');
  if (!PLAIN.test(t) && !GROUPED.test(t)) return null;
  const n = Number(t.replace(/,/g, ''));
  return Number.isFinite(n) ? n : null;
}

/** True when the text holds nothing but spaces. */
export function isBlankAmount(text: string): boolean {
  return String(text ?? '').replace(SPACES, '') === '';
}

/** The explicit sign typed in front of an amount: -1, +1, or 0 when none. */
export function typedSign(text: string): -1 | 0 | 1 {
  const t = String(text ?? '').replace(SPACES, '');
  return t.startsWith('-') ? -1 : t.startsWith('+') ? 1 : 0;
}

/** An amount for an input field: thousands commas, satang as two decimals when any, "" for 0. */
export function formatAmountInput(value: number, withPlus = false): string {
  if (!Number.isFinite(value) || value === 0) return '';
  const abs = Math.abs(value);
  const [whole, frac] = (Math.round(abs * 100) / 100).toFixed(2).split('.');
  const decimals = frac === '00' ? '' : '.' + frac;
  const sign = value < 0 ? '-' : withPlus ? '+' : '';
  return sign + whole.replace(/\B(?=(\d{3})+(?!\d))/g, ',') + decimals;
}
