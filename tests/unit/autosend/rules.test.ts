import { describe, expect, it } from 'vitest';
import { daysLabel, fillCaption, rearmed, thDateStr, todayKey, withLogEntry, withOwnJobs, type AutoJob, type LogEntry } from '../../../src/autosend/schedule/jobs';
import { jobPill, destinationText } from '../../../src/autosend/view/viewJobs';
import { slotFill } from '../../../src/autosend/view/viewParts';
import { testQuestion } from '../../../src/autosend/jobActions';

const job = (over: Partial<AutoJob> = {}): AutoJob => ({
  id: 1, owner: 'a', lotto: 'หวยลาว', tpl: 7, time: '09:00', groups: [], caption: '', enabled: true, lastSent: '', ...over,
});

describe('calendar texts', () => {
  it.each([
    [undefined, 'ทุกวัน'], [[], 'ทุกวัน'], [[6, 5, 4, 3, 2, 1, 0], 'ทุกวัน'], [[1, 2, 3, 4, 5], 'จันทร์-ศุกร์'],
    [[6, 0], 'เสาร์-อาทิตย์'], [[5, 1, 3], 'จ พ ศ'], [[0, 4], 'อา พฤ'],
  ])('days %j read %s', (days, label) => {
    expect(daysLabel(days)).toBe(label);
  });

  it('keys and caption dates carry no leading zeros, the caption a Buddhist-era year', () => {
    const d = new Date(2026, 0, 5, 9, 0);
    expect([todayKey(d), thDateStr(d)]).toEqual(['2026-1-5', '5/1/2569']);
    expect(fillCaption('แนวทาง{หวย} ประจำวันที่ {วันที่} {หวย}', 'ลาวVIP', d)).toBe('แนวทางลาวVIP ประจำวันที่ 5/1/2569 ลาวVIP');
    expect(fillCaption(undefined, 'x', d)).toBe('');
  });

  it.each([
    ['moved later than now runs again today', '18:00', ''],
    ['moved earlier waits for the next sending day', '08:00', '2026-1-5'],
  ])('a job sent today %s', (_what, time, lastSent) => {
    expect(rearmed(job({ time, lastSent: '2026-1-5' }), new Date(2026, 0, 5, 12, 0)).lastSent).toBe(lastSent);
  });
});

describe('per-user lists', () => {
  it('writing a user\'s jobs keeps the others first and unchanged', () => {
    const stored = [job({ id: 1, owner: 'a' }), job({ id: 2, owner: 'b' }), 'junk', job({ id: 3, owner: 'a' })];
    expect(withOwnJobs(stored, 'a', [job({ id: 3, owner: 'a' })])).toEqual([job({ id: 2, owner: 'b' }), 'junk', job({ id: 3, owner: 'a' })]);
  });

  it('the 51st entry of a user drops that user\'s oldest; others stay', () => {
    const entry = (owner: string, t: number): LogEntry => ({ t, owner, lotto: 'x', ok: true, msg: '' });
    let log: unknown[] = [entry('b', 0)];
    for (let t = 1; t <= 51; t++) log = withLogEntry(log, entry('a', t));
    const mine = log.filter((e) => (e as LogEntry).owner === 'a') as LogEntry[];
    expect(log[0]).toEqual(entry('b', 0));
    expect(mine).toHaveLength(50);
    expect([mine[0].t, mine[49].t]).toEqual([51, 2]);
  });
});

describe('what a card shows', () => {
  const monday = new Date(2026, 0, 5, 8, 0);
  it.each([
    [job({ enabled: false, lastSent: '2026-1-5' }), 'พักอยู่'],
    [job({ lastSent: '2026-1-5' }), 'ส่งแล้ววันนี้'],
    [job({ days: [0, 6] }), 'วันนี้ไม่ส่ง'],
    [job({ time: '10:30' }), 'รอส่งเวลา 10:30'],
  ])('pill %#', (j, text) => {
    expect(jobPill(j, monday).text).toBe(text);
  });

  it('destinations by mode', () => {
    expect(destinationText(job(), 'local')).toBe('แชทที่เปิดอยู่ (LINE PC)');
    expect(destinationText(job({ groups: ['a', 'b'] }), 'local')).toBe('ส่งเข้า 2 กลุ่ม (LINE PC)');
    expect(destinationText(job({ groups: ['a', 'b'] }), 'central')).toBe('ส่งเข้า 2 กลุ่ม');
  });

  it.each([[0, 0, 0], [1, 0, 0], [1, 1, 100], [1, 3, 33], [5, 2, 100]])('slot bar %i of %i is %i %%', (used, total, pct) => {
    expect(slotFill(used, total)).toBe(pct);
  });

  it('test questions by mode', () => {
    expect(testQuestion('ลาว', 3, 'local')).toBe('ส่งทดสอบ "ลาว" เข้า 3 กลุ่ม (ค้นหาชื่อใน LINE) ตอนนี้เลย?\n(อย่าขยับเมาส์ระหว่างส่ง)');
    expect(testQuestion('ลาว', 0, 'local')).toBe('ส่งทดสอบ "ลาว" เข้าแชท LINE PC ที่เปิดอยู่ตอนนี้เลย?\n(เปิดกลุ่มปลายทางค้างไว้ก่อน)');
    expect(testQuestion('ลาว', 2, 'central')).toBe('ส่งทดสอบ "ลาว" เข้า 2 กลุ่มตอนนี้เลย?\n(ใช้เครดิตจริง 2 เครดิต)');
    expect(testQuestion('ลาว', 2, 'byo')).toBe('ส่งทดสอบ "ลาว" เข้า 2 กลุ่มตอนนี้เลย?');
  });
});
