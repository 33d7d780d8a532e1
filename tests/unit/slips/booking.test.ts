import { describe, expect, it } from 'vitest';
import { slipBook, type BookingDeps, type PendingSlip } from '../../../src/slips/panel/booking';
import type { SlipResult } from '../../../src/slips/slipReader';

const result = (over: Partial<SlipResult> = {}): SlipResult => ({
  bank: null, bank_key: null, sender_name: '', receiver_name: '', sender_acc: '', receiver_acc: '', amount: 100,
  datetime: '', datetime_iso: '', reference: 'REF12345678', warnings: [], valid: true, status: 'ok', ...over,
});
const pending = (over: Partial<SlipResult> = {}): PendingSlip => {
  const r = result(over);
  return { amount: r.amount, ref: r.reference, iso: '2030-01-01', result: r };
};

function deps(booked: string[] = []) {
  const ledger: [number, string][] = [];
  const saved: unknown[] = [];
  const toasts: string[] = [];
  const d: BookingDeps = {
    checkDuplicate: async (...refs) => refs.some((r) => booked.includes(r)),
    saveSlip: async (s) => void saved.push(s),
    ledgerAddIncome: (amount, note) => ledger.push([amount, note]),
    fmtBaht: (n) => n.toFixed(2),
    toast: (t) => toasts.push(t),
  };
  return { d, ledger, saved, toasts };
}

describe('booking a slip', () => {
  it('books the typed amount with the reference note and remembers the amount read', async () => {
    const { d, ledger, saved, toasts } = deps();
    const note = await slipBook('123.456', pending(), d);
    expect(note).toEqual({ style: 'ok', text: 'บันทึก ฿123.46 เข้ารายรับแล้ว' });
    expect(ledger).toEqual([[123.46, 'รับเงินจากสลิป • 12345678']]);
    expect(saved).toMatchObject([{ reference: 'REF12345678', amount: 100 }]);
    expect(toasts).toEqual([note.text]);
  });

  it.each(['0', '', 'abc', '-5'])('refuses the amount %j', async (typed) => {
    const { d, ledger } = deps();
    expect(await slipBook(typed, pending(), d)).toEqual({ style: 'warn', text: 'ใส่ยอดเงินให้ถูกต้องก่อน' });
    expect(ledger).toEqual([]);
  });

  it('refuses a slip booked before, also under the reference its QR code replaced', async () => {
    for (const p of [pending(), pending({ reference: 'QRREF', qr_reference: 'QRREF', ocr_reference: 'REF12345678' })]) {
      const { d, ledger } = deps(['REF12345678']);
      expect(await slipBook('100', p, d)).toEqual({ style: 'warn', text: 'สลิปนี้เคยบันทึกเข้ารายรับแล้ว (กันนับซ้ำ)' });
      expect(ledger).toEqual([]);
    }
  });

  it('books a slip without a reference every time, without remembering it', async () => {
    const { d, ledger, saved } = deps();
    await slipBook('50', pending({ reference: '' }), d);
    await slipBook('50', pending({ reference: '' }), d);
    expect(ledger).toEqual([[50, 'รับเงินจากสลิป'], [50, 'รับเงินจากสลิป']]);
    expect(saved).toEqual([]);
  });

  it('tells of a failure: no ledger, a failing ledger, a failing lookup counts as not booked', async () => {
    const { d } = deps();
    expect((await slipBook('10', pending(), { ...d, ledgerAddIncome: undefined })).text).toMatch(/^บันทึกไม่สำเร็จ: /);
    const failing = { ...d, ledgerAddIncome: () => { throw new Error('quota'); } };
    expect(await slipBook('10', pending(), failing)).toEqual({ style: 'warn', text: 'บันทึกไม่สำเร็จ: quota' });
    const { d: d2, ledger } = deps();
    expect((await slipBook('10', pending(), { ...d2, checkDuplicate: () => Promise.reject(new Error('db')) })).style).toBe('ok');
    expect(ledger).toHaveLength(1);
  });
});
