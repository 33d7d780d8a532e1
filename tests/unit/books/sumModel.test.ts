import { describe, expect, it } from 'vitest';
import {
  HISTORY_MAX,
  clampCycleDays,
  sumAlign,
  sumDefault,
  sumFmtD,
  sumFmtDT,
  sumMoney,
  sumRange,
  sumRepair,
} from '../../../src/books/sumModel';

const day = (y: number, m: number, d: number, h = 0, min = 0) => new Date(y, m - 1, d, h, min).getTime();

describe('sumAlign', () => {
  it.each([
    ['Thursday to the Monday before', day(2026, 12, 10, 15, 30), 1, day(2026, 12, 7)],
    ['a Monday stays', day(2026, 12, 7, 9), 1, day(2026, 12, 7)],
    ['Sunday start from a Saturday', day(2026, 12, 12), 0, day(2026, 12, 6)],
    ['across a month end', day(2027, 1, 1), 1, day(2026, 12, 28)],
  ])('%s', (_, t, wd, out) => expect(sumAlign(t, wd)).toBe(out));
});

it.each([
  [0, 7],
  ['', 7],
  ['abc', 7],
  [75, 60],
  [-3, 1],
  ['14', 14],
  ['2.7', 2],
])('cycle length %j is stored as %i', (v, out) => expect(clampCycleDays(v)).toBe(out));

describe('formats', () => {
  it('money is whole baht with a hyphen-minus', () => {
    expect([sumMoney(-1234.4), sumMoney(1234567), sumMoney(0), sumMoney('x')]).toEqual(['-1,234', '1,234,567', '0', '0']);
  });
  it('dates are Thai with Buddhist-era years', () => {
    expect(sumFmtD(day(2026, 12, 7))).toBe('7 ธ.ค.');
    expect(sumFmtDT(day(2026, 12, 7, 14, 5))).toBe('7 ธ.ค. 2569 14:05 น.');
    expect(sumRange(day(2026, 12, 1), 7)).toBe('1 ธ.ค. - 7 ธ.ค. 2569');
    expect(sumRange(day(2026, 12, 28), 7)).toBe('28 ธ.ค. - 3 ม.ค. 2570');
  });
});

describe('store repair', () => {
  const now = day(2026, 12, 10, 15);

  it('creates the defaults when absent', () => {
    const { store, created } = sumRepair(null, now);
    expect(created).toBe(true);
    expect(store).toEqual(sumDefault(now));
    expect(store.settings).toMatchObject({ tiers: ['Agent', 'Member'], websites: ['เว็บ 1'], cycleDays: 7, startDay: 1 });
    expect(store.cur.start).toBe(day(2026, 12, 7));
  });

  it('fills what is missing and keeps what can be read', () => {
    const { store, created } = sumRepair(
      {
        settings: { members: { X: ['a', 'a', 5, 'b'] }, cycleDays: 99, statusPos: '' },
        cur: { rows: { Agent: [{ name: 'a', advance: 'abc', web: { w: '12', v: 'x' }, cleared: 1 }, 'junk'] } },
        history: [{ start: 5, rows: {} }, { nostart: true }],
      },
      now,
    );
    expect(created).toBe(false);
    expect(store.settings.tiers).toEqual(['Agent']);
    expect(store.settings.websites).toEqual([]);
    expect(store.settings.members).toEqual({ X: ['a', 'b'], Agent: [] });
    expect(store.settings.cycleDays).toBe(60);
    expect(store.settings.statusPos).toBe('เจ้ามือส่ง');
    expect(store.cur.start).toBe(day(2026, 12, 10));
    expect(store.cur.rows.Agent).toEqual([{ name: 'a', advance: 0, web: { w: 12, v: 0 }, cleared: false, carried: false }]);
    expect(store.history).toEqual([{ start: 5, days: 7, rows: {}, savedAt: 0 }]);
  });

  it('gives a store without settings the default settings and caps the history', () => {
    const history = Array.from({ length: HISTORY_MAX + 5 }, (_, i) => ({ start: i, days: 7, rows: {}, savedAt: i }));
    const { store } = sumRepair({ cur: { start: 1, rows: {} }, history }, now);
    expect(store.settings).toEqual(sumDefault(now).settings);
    expect(store.history).toHaveLength(HISTORY_MAX);
  });
});
