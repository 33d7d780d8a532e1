import { describe, expect, it } from 'vitest';
import { slipIncomeNote, slipProgressPercent, slipVerdict, slipWarningsThai } from '../../../src/slips/slipCard';

describe('the result card', () => {
  it.each([
    [{ status: 'duplicate_slip', warnings: ['amount'] }, false, 'orange', 'สลิปนี้ถูกใช้งานไปแล้ว'],
    [{ status: 'ok', warnings: ['amount'] }, false, 'red', 'สลิปไม่ถูกต้อง'],
    [{ status: 'ok', warnings: ['amount', 'datetime'] }, true, 'yellow', 'ผลการตรวจสอบเรียบร้อย'],
    [{ status: 'ok', warnings: [] }, true, 'green', 'ผลการตรวจสอบถูกต้อง'],
  ] as const)('%j, receiver matched %s → %s', (result, matched, state, title) => {
    const v = slipVerdict({ status: result.status, warnings: [...result.warnings] }, matched);
    expect([v.state, v.title]).toEqual([state, title]);
  });

  it('lists the warnings in Thai, unknown ones as they are', () => {
    expect(slipWarningsThai(['amount', 'datetime', 'reference', 'sender_name', 'receiver_name', 'verified'])).toBe(
      'ยอด, วันที่, อ้างอิง, ชื่อผู้โอน, ชื่อผู้รับ, verified',
    );
    expect(slipVerdict({ status: 'ok', warnings: ['datetime'] }, true).subtitle).toBe('เงินเข้าบัญชี แต่ควรตรวจ: วันที่');
  });

  it.each([
    ['2026062016020123ABC', 'รับเงินจากสลิป • 20123ABC'],
    ['ABC', 'รับเงินจากสลิป • ABC'],
    ['', 'รับเงินจากสลิป'],
  ])('books reference %j with the note %j', (ref, note) => expect(slipIncomeNote(ref)).toBe(note));

  it.each([
    [0, 0],
    [0.456, 46],
    [1, 100],
    [1.7, 100],
    [-0.2, 0],
    [Number.NaN, 0],
  ])('progress %s is %s%%', (f, p) => expect(slipProgressPercent(f)).toBe(p));
});
