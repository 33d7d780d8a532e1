// The offline slip reader and its text recognition, offered to the slip panel and the
// page's console under their own names.
import { expose } from '../shell/globals';
import { checkDuplicate, saveSlip } from './slipDb';
import { parseSlip, withSlipQr } from './slipEngine';
import { cleanName, detectBank, extractFields, normRef, thaiDateToISO, validate, type SlipResult } from './slipReader';
import { slipClipboardImage, slipReadImage, slipReadOCR, type SlipOcrProgress } from './slipOcr';
import { SLIP_TEMPLATES } from './templates';

export const SlipEngine = Object.freeze({
  parseSlip: (text: string) => parseSlip(text),
  detectBank,
  extractFields,
  validate,
  thaiDateToISO,
  cleanName,
  normRef,
  checkDuplicate: (reference: string) => checkDuplicate(reference),
  saveSlip,
  SLIP_TEMPLATES,
});

/** A slip picture read whole: recognised, parsed, its QR reference applied. */
export async function slipReadAndParse(
  image: string,
  onProgress?: SlipOcrProgress,
): Promise<{ result: SlipResult; rawText: string }> {
  const reading = await slipReadImage(image, onProgress);
  const result = await withSlipQr(await parseSlip(reading.text), reading.qr);
  return { result, rawText: reading.rawText };
}

export function initSlips(): void {
  expose({ SlipEngine, slipReadOCR, slipReadAndParse, slipClipboardImage });
}
