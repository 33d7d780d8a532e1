// The whole reading of a slip's text, with the duplicate lookup in the slip database.
import { checkDuplicate } from './slipDb';
import { readSlip, validate, type SlipResult } from './slipReader';
import type { SlipQr } from './slipQr';

/** Reading never writes to the database; only booking does. */
export async function parseSlip(text: string, lookup: (ref: string) => Promise<boolean> = checkDuplicate): Promise<SlipResult> {
  const result = readSlip(text);
  if (result.reference && (await lookup(result.reference).catch(() => false))) result.status = 'duplicate_slip';
  return result;
}

/**
 * The slip read with its checked QR code: the QR's reference is exact where text
 * recognition confuses O/0 and I/1, so it is the one shown and guarded; the recognised
 * one is kept beside it, and either found in the database makes the slip a duplicate.
 */
export async function withSlipQr(
  result: SlipResult,
  qr: SlipQr | null,
  lookup: (...refs: string[]) => Promise<boolean> = checkDuplicate,
): Promise<SlipResult> {
  if (!qr) return result;
  const merged: SlipResult = { ...result, reference: qr.reference, qr_reference: qr.reference };
  if (result.reference && result.reference !== qr.reference) merged.ocr_reference = result.reference;
  merged.warnings = validate(merged, merged.bank_key);
  merged.valid = merged.warnings.length === 0;
  const refs = [qr.reference, result.reference].filter(Boolean);
  const duplicate = await lookup(...refs).catch(() => false);
  merged.status = duplicate ? 'duplicate_slip' : 'ok';
  return merged;
}
