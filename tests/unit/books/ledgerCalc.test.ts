import { describe, expect, it } from 'vitest';
import {
  MAX_DAYS,
  ldgCatChgText,
  ldgChgText,
  ldgDaily,
  ldgLatest,
  ldgPrevRange,
  ldgRange,
  ldgTotals,
} from '../../../src/books/ledgerCalc';
import { ldgRepair, type LedgerEntry } from '../../../src/books/ledgerModel';

const entry = (p: Partial<LedgerEntry>): LedgerEntry => ({
  id: '1',
  date: '2026-03-10',
  type: 'in',
  category: 'ขายสินค้า',
  note: '',
  amount: 100,
  method: 'เงินสด',
  ...p,
});

describe('period ranges', () => {
  it.each([
    // period, today, range, previous range
    ['month', '2026-05-01', ['2026-05-01', '2026-05-01'], ['2026-04-30', '2026-04-30']],
    ['month', '2026-03-14', ['2026-03-01', '2026-03-14'], ['2026-02-15', '2026-02-28']],
    ['year', '2026-03-14', ['2026-01-01', '2026-03-14'], ['2025-10-20', '2025-12-31']], // 73 days
    ['year', '2024-03-14', ['2024-01-01', '2024-03-14'], ['2023-10-19', '2023-12-31']], // 74 days, leap year
    ['today', '2026-03-14', ['2026-03-14', '2026-03-14'], ['2026-03-13', '2026-03-13']],
  ] as const)('%s on %s', (period, today, [s, e], [ps, pe]) => {
    const r = ldgRange(period, null, today);
    expect(r).toEqual({ start: s, end: e });
    expect(ldgPrevRange(r)).toEqual({ start: ps, end: pe });
  });

  it('a picked day overrides the period', () => {
    expect(ldgRange('year', '2025-07-09', '2026-03-14')).toEqual({ start: '2025-07-09', end: '2025-07-09' });
  });
});

describe('change figures', () => {
  it.each([
    [1500, 1000, '↑ +50.0% จากช่วงก่อน', '#37d67a'],
    [500, 1000, '↓ 50.0% จากช่วงก่อน', '#ff6b6f'],
    [-500, 1000, '↓ 150.0% จากช่วงก่อน', '#ff6b6f'],
    [100, 0, '↑ +100.0% จากช่วงก่อน', '#37d67a'],
    [0, 0, '↑ +0.0% จากช่วงก่อน', '#37d67a'],
    [200, -300, '↑ +100.0% จากช่วงก่อน', '#37d67a'],
    [-200, -300, '↑ +0.0% จากช่วงก่อน', '#37d67a'],
  ])('%s against %s', (cur, prev, text, color) => {
    expect(ldgChgText(cur, prev)).toEqual({ text, color });
  });

  it('category change has no "from previous" tail', () => {
    expect(ldgCatChgText(50, 200)).toEqual({ text: '↓ 75.0%', color: '#ff6b6f' });
  });
});

describe('figures of a range', () => {
  const r = { start: '2026-03-01', end: '2026-03-14' };
  const list = [
    entry({ amount: 100 }),
    entry({ amount: 50, category: 'ค่าเช่าแปลก' }),
    entry({ type: 'out', category: 'การตลาด', amount: 30, date: '2026-03-02' }),
    entry({ amount: 999, date: '2026-02-28' }),
  ];

  it('sums totals and counts foreign categories under อื่นๆ', () => {
    const t = ldgTotals(list, r);
    expect([t.inc, t.exp, t.profit, t.count]).toEqual([150, 30, 120, 3]);
    expect(t.cats.in.map((c) => [c.name, c.sum, c.count])).toEqual([
      ['ขายสินค้า', 100, 1],
      ['บริการ', 0, 0],
      ['ค่าสมาชิก', 0, 0],
      ['อื่นๆ', 50, 1],
    ]);
    expect(t.cats.out.find((c) => c.name === 'การตลาด')?.sum).toBe(30);
  });

  it('builds the daily series with Thai day labels', () => {
    const days = ldgDaily(list, r);
    expect(days).toHaveLength(14);
    expect(days[0]).toMatchObject({ label: '1 มี.ค.', inc: 0, exp: 0 });
    expect(days[1]).toMatchObject({ label: '2 มี.ค.', exp: 30 });
    expect(days[9]).toMatchObject({ iso: '2026-03-10', inc: 150 });
  });

  it('caps the daily series at 400 days', () => {
    expect(ldgDaily([], { start: '2020-01-01', end: '2026-01-01' })).toHaveLength(MAX_DAYS);
  });
});

describe('latest entries', () => {
  it('shows the seven most recently added of one day, latest date first', () => {
    const list = Array.from({ length: 8 }, (_, i) => entry({ id: `17000000000${i}0`, note: `n${i}` }));
    list.push(entry({ id: '1', date: '2026-03-12', note: 'later day' }));
    const latest = ldgLatest(list, { start: '2026-03-01', end: '2026-03-14' });
    expect(latest.map((e) => e.note)).toEqual(['later day', 'n7', 'n6', 'n5', 'n4', 'n3', 'n2']);
  });
});

describe('stored list repair', () => {
  it('reads a damaged list without losing readable entries', () => {
    const out = ldgRepair([
      null,
      'x',
      { type: 'gift', amount: 5 },
      { id: 17, date: '2026-03-01', type: 'out', amount: 'abc' },
      { id: 'a', date: '2026-03-02', type: 'in', category: 'บริการ', note: '<b>x</b>', amount: '12.345', method: 'QR Code' },
    ]);
    expect(out).toEqual([
      { id: '17', date: '2026-03-01', type: 'out', category: 'อื่นๆ', note: '', amount: 0, method: '' },
      { id: 'a', date: '2026-03-02', type: 'in', category: 'บริการ', note: '<b>x</b>', amount: 12.35, method: 'QR Code' },
    ]);
    expect(ldgRepair({ not: 'a list' })).toEqual([]);
  });
});
