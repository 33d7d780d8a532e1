import { describe, expect, it } from 'vitest';
import { beDate, daysBetween, escapeHtml, fmtBaht, fmtBaht0, isoAdd, ldgK, todayISO } from '../../../src/books/helpers';

describe('money formats', () => {
  it.each([
    [1234.5, '1,234.50'],
    [0, '0.00'],
    [1234567.891, '1,234,567.89'],
    [-1234.5, '-1,234.50'],
    [999.999, '1,000.00'],
    ['abc', '0.00'],
    [NaN, '0.00'],
    [undefined, '0.00'],
  ])('fmtBaht(%s) = %s', (v, out) => expect(fmtBaht(v)).toBe(out));

  it.each([
    [1234.5, '1,235'],
    [999, '999'],
    [1_000_000, '1,000,000'],
    [-2500.4, '-2,500'],
    ['x', '0'],
  ])('fmtBaht0(%s) = %s', (v, out) => expect(fmtBaht0(v)).toBe(out));

  it.each([
    [0, '0'],
    [999, '999'],
    [1000, '1.0K'],
    [1500, '1.5K'],
    [10_000, '10K'],
    [25_400, '25K'],
    [999_999, '1000K'],
    [1_000_000, '1.0M'],
    [2_550_000, '2.5M'],
  ])('ldgK(%s) = %s', (v, out) => expect(ldgK(v)).toBe(out));
});

describe('dates', () => {
  it.each([
    ['2024-02-28', 1, '2024-02-29'],
    ['2026-01-01', -1, '2025-12-31'],
    ['2026-03-01', -1, '2026-02-28'],
    ['2026-12-15', 30, '2027-01-14'],
  ])('isoAdd(%s, %i) = %s', (iso, n, out) => expect(isoAdd(iso, n)).toBe(out));

  it.each([
    ['2026-03-14', '2026-03-14', 1],
    ['2026-03-01', '2026-03-14', 14],
    ['2024-01-01', '2024-12-31', 366],
    ['2026-03-14', '2026-03-01', 1],
  ])('daysBetween(%s, %s) = %i', (a, b, n) => expect(daysBetween(a, b)).toBe(n));

  it('todayISO is the local date', () => {
    expect(todayISO(new Date(2026, 0, 5, 23, 59))).toBe('2026-01-05');
  });

  it.each([
    ['2026-06-20', '20/06/2569'],
    ['hello', 'hello'],
    ['2026-06', '2026-06'],
  ])('beDate(%s) = %s', (iso, out) => expect(beDate(iso)).toBe(out));

  it('escapeHtml is the shared one', () => {
    expect(escapeHtml(`<b a="1">'&'</b>`)).toBe('&lt;b a=&quot;1&quot;&gt;&#39;&amp;&#39;&lt;/b&gt;');
  });
});
