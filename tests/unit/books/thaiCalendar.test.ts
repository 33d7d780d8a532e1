import { describe, expect, it } from 'vitest';
import { calMonth, calShift } from '../../../src/books/thaiCalendar';

const t = (y: number, m: number, d: number) => new Date(y, m - 1, d, 10).getTime();

describe('Thai calendar', () => {
  it('goes from January back to December of the previous Buddhist-era year', () => {
    const m = calMonth(calShift(t(2027, 1, 20), -1));
    expect([m.year, m.month, m.title]).toEqual([2026, 11, 'ธันวาคม 2569']);
  });

  it('moves from 31 March forward to April, not May', () => {
    expect(calMonth(calShift(t(2026, 3, 31), 1)).title).toBe('เมษายน 2569');
  });

  it('puts Sunday first with blanks before the 1st', () => {
    // 1 December 2026 is a Tuesday
    const m = calMonth(t(2026, 12, 5));
    expect(m.cells.slice(0, 3)).toEqual([null, null, 1]);
    expect(m.cells.filter((c) => c !== null)).toHaveLength(31);
  });

  it('marks today only in its own month', () => {
    const now = t(2026, 12, 15);
    expect(calMonth(t(2026, 12, 1), now).today).toBe(15);
    expect(calMonth(t(2026, 11, 15), now).today).toBe(0);
    expect(calMonth(t(2025, 12, 15), now).today).toBe(0);
  });

  it('knows leap Februaries', () => {
    expect(calMonth(t(2024, 2, 1)).cells.filter((c) => c !== null)).toHaveLength(29);
  });
});
