// The quota displays: the bar of checks left and the package's expiry date.
import { escapeHtml } from '../../shell/escape';

export type QuotaColour = 'green' | 'orange' | 'red';

export const QUOTA_GRADIENTS: Readonly<Record<QuotaColour, [string, string]>> = {
  green: ['#12a150', '#2fd47a'],
  orange: ['#e08a10', '#ffb347'],
  red: ['#c93338', '#ff6b6f'],
};

export function quotaPercent(remaining: number, max: number): number {
  return Math.min(100, Math.max(0, Math.round((remaining / max) * 100)));
}

/** Green above 50 %, orange above 20 %, red at 20 % and below. */
export function quotaColour(percent: number): QuotaColour {
  return percent > 50 ? 'green' : percent > 20 ? 'orange' : 'red';
}

const num = (v: unknown) => {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
};

const LOCK =
  '<svg class="slip-quota-lock" viewBox="0 0 24 24" aria-hidden="true"><rect x="5" y="11" width="14" height="10" rx="2"/><path d="M8 11V8a4 4 0 0 1 8 0v3"/></svg>';

/** The quota bar's markup; without a maximum only the count left. */
export function slipQuotaBar(remaining: unknown, max: unknown): string {
  const m = num(max);
  const given = remaining !== undefined && remaining !== null && remaining !== '';
  if (m <= 0) {
    const left = given ? `<b class="slip-quota-left">เหลือ ${escapeHtml(num(remaining))}</b>` : '';
    return `<div class="slip-quota"><div class="slip-quota-head"><span>${LOCK}จำนวนการใช้งาน</span>${left}</div></div>`;
  }
  const r = num(remaining);
  const pct = quotaPercent(r, m);
  const colour = quotaColour(pct);
  const [from, to] = QUOTA_GRADIENTS[colour];
  return (
    `<div class="slip-quota q-${colour}"><div class="slip-quota-head"><span>${LOCK}จำนวนการใช้งาน</span>` +
    `<b class="slip-quota-left">${escapeHtml(r)}/${escapeHtml(m)}</b></div>` +
    `<div class="slip-quota-track"><div class="slip-quota-fill" style="width:${pct}%;background:linear-gradient(90deg,${from},${to})"></div></div></div>`
  );
}

/**
 * day/month/Buddhist-era year in two digits at most (2026 → 69); an em dash when not a
 * date. A date written as YYYY-MM-DD… is shown as written, whatever the time zone.
 */
export function slipExpiryText(value: unknown): string {
  if (typeof value !== 'string' && typeof value !== 'number') return '—';
  if (value === '') return '—';
  const two = (n: number) => String(n).padStart(2, '0');
  const written = typeof value === 'string' ? /^(\d{4})-(\d{2})-(\d{2})/.exec(value) : null;
  if (written && !Number.isNaN(new Date(value).getTime()))
    return `${written[3]}/${written[2]}/${(Number(written[1]) + 543) % 100}`;
  const d = new Date(value);
  if (Number.isNaN(d.getTime())) return '—';
  return `${two(d.getDate())}/${two(d.getMonth() + 1)}/${(d.getFullYear() + 543) % 100}`;
}
