// Booking a checked slip as income: once per card, never twice for the same reference.
// The ledger belongs to the books; it is reached through the page's global scope.
import { errorText } from '../../shell/host';
import { slipIncomeNote } from '../slipCard';
import type { BookedSlip } from '../slipDb';
import type { SlipResult } from '../slipReader';

export interface PendingSlip {
  amount: number;
  ref: string;
  iso: string;
  result: SlipResult;
}

export interface BookingDeps {
  checkDuplicate: (...refs: string[]) => Promise<boolean>;
  saveSlip: (slip: BookedSlip) => Promise<void>;
  ledgerAddIncome: ((amount: number, note: string) => unknown) | undefined;
  fmtBaht: (n: number) => string;
  toast: (text: string) => void;
}

export type BookingNote = { style: 'warn' | 'ok'; text: string };

/** The references a slip was read under: the one shown and, when the QR's replaced it, the recognised one. */
function refsOf(p: PendingSlip): string[] {
  return [p.ref, p.result.qr_reference, p.result.ocr_reference].filter((r): r is string => !!r);
}

/** Books the card's slip with the amount typed on the card; answers the note that replaces the button. */
export async function slipBook(amountText: string, pending: PendingSlip | null, deps: BookingDeps): Promise<BookingNote> {
  try {
    const typed = Number(amountText);
    const amount = Number.isFinite(typed) ? Math.round(typed * 100) / 100 : 0;
    if (!(amount > 0)) return { style: 'warn', text: 'ใส่ยอดเงินให้ถูกต้องก่อน' };
    if (!pending) throw new Error('no slip');
    const refs = refsOf(pending);
    if (refs.length && (await deps.checkDuplicate(...refs).catch(() => false)))
      return { style: 'warn', text: 'สลิปนี้เคยบันทึกเข้ารายรับแล้ว (กันนับซ้ำ)' };
    if (typeof deps.ledgerAddIncome !== 'function') throw new Error('ไม่พบสมุดรายรับ');
    deps.ledgerAddIncome(amount, slipIncomeNote(pending.ref));
    if (pending.ref) void deps.saveSlip({ ...pending.result, reference: pending.ref, amount: pending.result.amount }).catch(() => undefined);
    const text = `บันทึก ฿${deps.fmtBaht(amount)} เข้ารายรับแล้ว`;
    deps.toast(text);
    return { style: 'ok', text };
  } catch (e) {
    return { style: 'warn', text: 'บันทึกไม่สำเร็จ: ' + errorText(e) };
  }
}
