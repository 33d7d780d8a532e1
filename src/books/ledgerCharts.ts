// The ledger's charts as SVG markup: trend chart, category donut, card sparkline.
// Vector drawings stay crisp at any zoom. Every text is escaped.
import { escapeHtml, fmtBaht0, ldgK } from './helpers';
import type { DayPoint } from './ledgerCalc';

const r1 = (v: number) => Math.round(v * 10) / 10;

export const TREND = { w: 580, h: 220, left: 40, right: 14, top: 14, bottom: 26 };

/** x of point i of n across a plot starting at `x0` of width `w` (middle when n ≤ 1). */
export function seriesX(i: number, n: number, x0: number, w: number): number {
  return n <= 1 ? x0 + w / 2 : x0 + (i / (n - 1)) * w;
}

/**
 * The top of the value axis: the largest daily value rounded up so that the four
 * steps of the grid are whole, distinct amounts (1, 2, 2.5 or 5 times a power of
 * ten; 2.5 only from 25 up). With no amounts at all the axis reads 0 to 4.
 */
export function ldgAxisMax(largest: number): number {
  const quarter = Math.max(0, Number.isFinite(largest) ? largest : 0) / 4;
  if (quarter <= 1) return 4;
  const pow = 10 ** Math.floor(Math.log10(quarter));
  for (const m of [1, 2, 2.5, 5, 10]) {
    if (m === 2.5 && pow < 10) continue;
    if (m * pow >= quarter) return m * pow * 4;
  }
  return quarter * 4;
}

/** The income and expense trend of the daily series. */
export function ldgTrend(days: DayPoint[]): string {
  const { w, h, left, right, top, bottom } = TREND;
  const pw = w - left - right;
  const ph = h - top - bottom;
  const n = days.length;
  const max = ldgAxisMax(Math.max(0, ...days.map((d) => Math.max(d.inc, d.exp))));
  const base = top + ph;
  const pts = (key: 'inc' | 'exp') =>
    days.map((d, i) => [r1(seriesX(i, n, left, pw)), r1(base - (d[key] / max) * ph)] as const);
  const line = (p: ReadonlyArray<readonly [number, number]>) => p.map(([x, y]) => `${x},${y}`).join(' ');
  const area = (p: ReadonlyArray<readonly [number, number]>) =>
    p.length ? `M${p[0][0]},${base} L${line(p).replace(/ /g, ' L')} L${p[p.length - 1][0]},${base} Z` : '';
  const parts: string[] = [];
  for (const f of [0, 0.25, 0.5, 0.75, 1]) {
    const y = r1(base - f * ph);
    parts.push(`<line x1="${left}" y1="${y}" x2="${w - right}" y2="${y}" stroke="#1e232b" stroke-width="1"/>`);
    parts.push(
      `<text x="${left - 6}" y="${y}" text-anchor="end" dominant-baseline="middle" font-size="9" fill="#6b7280">${ldgK(max * f)}</text>`,
    );
  }
  const step = Math.max(1, Math.ceil(n / 7));
  days.forEach((d, i) => {
    if (i % step !== 0 && i !== n - 1) return;
    const x = r1(seriesX(i, n, left, pw));
    parts.push(`<text x="${x}" y="${base + 16}" text-anchor="middle" font-size="9" fill="#6b7280">${escapeHtml(d.label)}</text>`);
  });
  const inc = pts('inc');
  const exp = pts('exp');
  parts.push(`<path class="ldg-area-exp" d="${area(exp)}" fill="rgba(239,68,68,.10)"/>`);
  parts.push(`<path class="ldg-area-inc" d="${area(inc)}" fill="rgba(34,197,94,.10)"/>`);
  parts.push(`<polyline class="ldg-line-exp" points="${line(exp)}" fill="none" stroke="#ef4444" stroke-width="2" stroke-linejoin="round"/>`);
  parts.push(`<polyline class="ldg-line-inc" points="${line(inc)}" fill="none" stroke="#22c55e" stroke-width="2" stroke-linejoin="round"/>`);
  if (n === 1) {
    // A single day would be an invisible line; mark its points.
    parts.push(`<circle cx="${exp[0][0]}" cy="${exp[0][1]}" r="3" fill="#ef4444"/>`);
    parts.push(`<circle cx="${inc[0][0]}" cy="${inc[0][1]}" r="3" fill="#22c55e"/>`);
  }
  return `<svg class="ldg-trend" viewBox="0 0 ${w} ${h}" xmlns="http://www.w3.org/2000/svg">${parts.join('')}</svg>`;
}

export interface DonutPart {
  value: number;
  color: string;
}

export const DONUT = { size: 140, r: 52, stroke: 15 };

/** Arcs of the positive parts as [start, length] along the circumference, from 12 o'clock clockwise. */
export function donutArcs(parts: DonutPart[]): Array<{ start: number; len: number; color: string }> {
  const total = parts.reduce((s, p) => s + (p.value > 0 ? p.value : 0), 0);
  const circ = 2 * Math.PI * DONUT.r;
  const arcs: Array<{ start: number; len: number; color: string }> = [];
  let at = 0;
  for (const p of parts) {
    if (!(p.value > 0) || total <= 0) continue;
    const len = (p.value / total) * circ;
    arcs.push({ start: at, len, color: p.color });
    at += len;
  }
  return arcs;
}

/** A ring of category shares with the type's total in the middle. */
export function ldgDonut(parts: DonutPart[], total: number): string {
  const { size, r, stroke } = DONUT;
  const c = size / 2;
  const circ = 2 * Math.PI * r;
  const arcs = donutArcs(parts)
    .map(
      (a) =>
        // The stroke of a circle starts at 3 o'clock and runs clockwise; turn it back a quarter.
        `<circle cx="${c}" cy="${c}" r="${r}" fill="none" stroke="${a.color}" stroke-width="${stroke}" ` +
        `stroke-dasharray="${a.len.toFixed(3)} ${(circ - a.len).toFixed(3)}" stroke-dashoffset="${(-a.start).toFixed(3)}" ` +
        `transform="rotate(-90 ${c} ${c})"/>`,
    )
    .join('');
  return (
    `<svg class="ldg-donut" viewBox="0 0 ${size} ${size}" xmlns="http://www.w3.org/2000/svg">` +
    `<circle cx="${c}" cy="${c}" r="${r}" fill="none" stroke="#1e232b" stroke-width="${stroke}"/>${arcs}` +
    `<text x="${c}" y="${c - 6}" text-anchor="middle" font-size="10" fill="#8b93a3">รวม</text>` +
    `<text x="${c}" y="${c + 11}" text-anchor="middle" font-size="13" font-weight="bold" fill="#fff">฿${fmtBaht0(total)}</text>` +
    `</svg>`
  );
}

export const SPARK = { w: 140, h: 38 };

/** Points of a sparkline: flat series use a range of 1. */
export function sparkPoints(series: number[]): Array<[number, number]> {
  const { w, h } = SPARK;
  const n = series.length;
  if (!n) return [];
  const min = Math.min(...series);
  const range = Math.max(...series) - min || 1;
  return series.map((v, i) => [n === 1 ? w / 2 : (i / (n - 1)) * w, h - 3 - ((v - min) / range) * (h - 6)]);
}

/** The card's small line chart, stretched to the card's width. */
export function ldgSpark(series: number[], color: string): string {
  const pts = sparkPoints(series);
  const body =
    pts.length === 1
      ? `<line x1="${pts[0][0]}" y1="${r1(pts[0][1])}" x2="${pts[0][0]}" y2="${r1(pts[0][1])}" stroke="${color}" stroke-width="4" stroke-linecap="round" vector-effect="non-scaling-stroke"/>`
      : `<polyline points="${pts.map(([x, y]) => `${r1(x)},${r1(y)}`).join(' ')}" fill="none" stroke="${color}" stroke-width="2" stroke-linejoin="round" vector-effect="non-scaling-stroke"/>`;
  return `<svg class="ldg-spark" viewBox="0 0 ${SPARK.w} ${SPARK.h}" preserveAspectRatio="none" xmlns="http://www.w3.org/2000/svg">${body}</svg>`;
}
