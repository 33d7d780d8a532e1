// The result card on show and the slip it would book.
import { toast } from '../../shell/toast';
import { slipMatchBank } from '../accounts/accountsModel';
import { slipVerdict, type SlipCardState } from '../slipCard';
import { checkDuplicate, saveSlip } from '../slipDb';
import type { SlipResult } from '../slipReader';
import { slipBook, type PendingSlip } from './booking';
import { drawErrorCard, drawResultCard, replaceWithNote, slipToday } from './cardView';
import { $, globalFn } from './el';
import { hideStatus } from './status';

let pending: PendingSlip | null = null;

export function pendingSlip(): PendingSlip | null {
  return pending;
}

export function slipShowOCR(result: SlipResult, image: string, raw: string): void {
  hideStatus();
  const match = slipMatchBank(result.receiver_name, result.receiver_acc || result.receiver_name);
  const iso = result.datetime_iso || slipToday();
  pending = { amount: result.amount, ref: result.reference, iso, result };
  drawResultCard({
    result,
    verdict: slipVerdict(result, !!match),
    match,
    iso,
    image,
    raw,
    onBook: (field, button) => void book(field, button),
  });
}

export function slipShowErrorCard(state: SlipCardState, title: string, subtitle: string, image?: string | null): void {
  hideStatus();
  drawErrorCard(state, title, subtitle, image ?? null);
}

let booking = false;

async function book(field: HTMLInputElement, button: HTMLButtonElement): Promise<void> {
  if (booking || !button.isConnected) return;
  booking = true;
  try {
    const note = await slipBook(field.value, pending, {
      checkDuplicate,
      saveSlip,
      ledgerAddIncome: globalFn<(amount: number, note: string) => unknown>('ledgerAddIncome'),
      fmtBaht: globalFn<(n: number) => string>('fmtBaht') ?? ((n) => n.toFixed(2)),
      toast,
    });
    replaceWithNote(button, note.style, note.text);
  } finally {
    booking = false;
  }
}

/** Books the card on show (its button). */
export async function slipOCRRecord(): Promise<void> {
  const field = $<HTMLInputElement>('slipAmount');
  const button = $<HTMLButtonElement>('slipBookBtn');
  if (field && button) await book(field, button);
}
