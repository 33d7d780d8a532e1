// The Thai calendar's month grid: Sunday first, Buddhist-era year in the heading.
import { TH_MON_FULL } from './sumModel';

export const CAL_WEEKDAYS = ['อา', 'จ', 'อ', 'พ', 'พฤ', 'ศ', 'ส'];

export interface CalMonth {
  year: number;
  month: number;
  title: string;
  /** Blank cells (null) before the 1st, then the days of the month. */
  cells: Array<number | null>;
  /** The day of this month that is today, or 0. */
  today: number;
}

export function calMonth(time: number, now: number = Date.now()): CalMonth {
  const d = new Date(time);
  const year = d.getFullYear();
  const month = d.getMonth();
  const lead = new Date(year, month, 1).getDay();
  const count = new Date(year, month + 1, 0).getDate();
  const cells: Array<number | null> = [...Array<null>(lead).fill(null), ...Array.from({ length: count }, (_, i) => i + 1)];
  const n = new Date(now);
  const today = n.getFullYear() === year && n.getMonth() === month ? n.getDate() : 0;
  return { year, month, title: `${TH_MON_FULL[month]} ${year + 543}`, cells, today };
}

/** The 1st of the month `delta` months away; starting from the 1st never skips a month. */
export function calShift(time: number, delta: number): number {
  const d = new Date(time);
  return new Date(d.getFullYear(), d.getMonth() + delta, 1).getTime();
}
