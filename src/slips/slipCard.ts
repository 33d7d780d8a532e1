// What the slip panel's result card says, decided apart from the page so the chat
// view's panel only draws it: the verdict with its colour, texts and the booking note.
import type { SlipResult } from './slipReader';

export type SlipCardState = 'green' | 'red' | 'yellow' | 'blue' | 'orange';

export interface SlipVerdict {
  state: SlipCardState;
  title: string;
  subtitle: string;
}

/** Head gradients (left to right) and the amount's colour per state. */
export const SLIP_CARD_COLOURS: Readonly<Record<SlipCardState, { head: [string, string]; amount?: string }>> = {
  green: { head: ['#0b8f4f', '#22d982'], amount: '#3fd07f' },
  red: { head: ['#bd262b', '#f2595d'], amount: '#ff7a7e' },
  yellow: { head: ['#c8850a', '#ffce5c'], amount: '#ffc257' },
  blue: { head: ['#2778bb', '#5ab6ef'] },
  orange: { head: ['#db5c06', '#ffa54d'], amount: '#ff9f45' },
};

const WARNING_TH: Readonly<Record<string, string>> = {
  amount: 'ยอด',
  datetime: 'วันที่',
  reference: 'อ้างอิง',
  sender_name: 'ชื่อผู้โอน',
  receiver_name: 'ชื่อผู้รับ',
};

export function slipWarningsThai(warnings: readonly string[]): string {
  return warnings.map((w) => (Object.hasOwn(WARNING_TH, w) ? WARNING_TH[w] : w)).join(', ');
}

/** The first rule that applies wins: duplicate, receiver mismatch, warnings, all good. */
export function slipVerdict(result: Pick<SlipResult, 'status' | 'warnings'>, receiverMatched: boolean): SlipVerdict {
  if (result.status === 'duplicate_slip')
    return {
      state: 'orange',
      title: 'สลิปนี้ถูกใช้งานไปแล้ว',
      subtitle: 'เงินเข้าบัญชีจริง แต่สลิปนี้เคยตรวจแล้ว (ลูกค้าอาจส่งซ้ำ)',
    };
  if (!receiverMatched)
    return { state: 'red', title: 'สลิปไม่ถูกต้อง', subtitle: 'ชื่อบัญชีผู้รับไม่ตรงกับที่ตั้งไว้' };
  if (result.warnings.length)
    return {
      state: 'yellow',
      title: 'ผลการตรวจสอบเรียบร้อย',
      subtitle: 'เงินเข้าบัญชี แต่ควรตรวจ: ' + slipWarningsThai(result.warnings),
    };
  return { state: 'green', title: 'ผลการตรวจสอบถูกต้อง', subtitle: 'การโอนเงินถูกต้อง เข้าบัญชีร้าน' };
}

/** Shown under the reference when it was read from the slip's QR code. */
export const SLIP_QR_NOTE = 'เลขอ้างอิงอ่านจาก QR ในสลิป';

/** The ledger note of a booked slip: the last 8 characters of its reference, if any. */
export function slipIncomeNote(reference: string): string {
  return reference ? `รับเงินจากสลิป • ${reference.slice(-8)}` : 'รับเงินจากสลิป';
}

/** The determinate progress bar's percent. */
export function slipProgressPercent(fraction: number): number {
  return Math.min(100, Math.max(0, Math.round((Number(fraction) || 0) * 100)));
}
