// Money and date helpers shared by the books and the slip panel.
export { escapeHtml } from '../shell/escape';
import { pad2 } from '../shell/format';
export { TH_MON_ABBR as TH_MON } from '../sheet';

function num(value: unknown): number {
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? n : 0;
}

function groupThousands(digits: string): string {
  return digits.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

/** 1234.5 → "1,234.50"; anything that is not a number counts as 0. */
export function fmtBaht(value: unknown): string {
  const cents = Math.round(num(value) * 100);
  const [whole, frac] = (Math.abs(cents) / 100).toFixed(2).split('.');
  return (cents < 0 ? '-' : '') + groupThousands(whole) + '.' + frac;
}

/** Whole baht with thousands commas: 1234.5 → "1,235". */
export function fmtBaht0(value: unknown): string {
  const whole = Math.round(num(value));
  return (whole < 0 ? '-' : '') + groupThousands(String(Math.abs(whole)));
}

/** Compact axis label: 1.5M, 25K, 2.5K, 999. */
export function ldgK(value: number): string {
  const v = num(value);
  if (v >= 1_000_000) return (v / 1_000_000).toFixed(1) + 'M';
  if (v >= 10_000) return (v / 1000).toFixed(0) + 'K';
  if (v >= 1000) return (v / 1000).toFixed(1) + 'K';
  return String(Math.round(v));
}

/** A local date as YYYY-MM-DD. */
export function isoOf(d: Date): string {
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
}

/** Today's local date as YYYY-MM-DD. */
export function todayISO(now: Date = new Date()): string {
  return isoOf(now);
}

function parseISO(iso: string): [number, number, number] {
  const [y, m, d] = iso.split('-').map(Number);
  return [y, m, d];
}

/** The ISO date `days` later (earlier when negative), in the local calendar. */
export function isoAdd(iso: string, days: number): string {
  const [y, m, d] = parseISO(iso);
  return isoOf(new Date(y, m - 1, d + days));
}

/** Days from one ISO date to another, both included; at least 1. */
export function daysBetween(from: string, to: string): number {
  const [y1, m1, d1] = parseISO(from);
  const [y2, m2, d2] = parseISO(to);
  // Calendar days counted in UTC so that clock changes cannot shorten a day.
  const diff = Math.round((Date.UTC(y2, m2 - 1, d2) - Date.UTC(y1, m1 - 1, d1)) / 86_400_000);
  return Number.isFinite(diff) ? Math.max(1, diff + 1) : 1;
}

/** "2026-06-20" → "20/06/2569"; other texts unchanged. */
export function beDate(iso: string): string {
  const parts = String(iso).split('-');
  if (parts.length !== 3) return iso;
  const [y, m, d] = parts;
  if (!/^\d+$/.test(y)) return iso;
  return `${d}/${m}/${Number(y) + 543}`;
}
