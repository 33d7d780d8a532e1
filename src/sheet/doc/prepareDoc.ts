// Repairs and migrations applied to a stored document when it becomes the working one.
import { isRatio, type SheetDoc, type TextElement } from './doc';

/** Unknown ratios (older versions used "4:3") become "1:1"; elements stay where they are. */
export function repairRatio(doc: SheetDoc): void {
  if (!isRatio(doc.ratio)) doc.ratio = '1:1';
}

/**
 * With no featured digit left, the largest running digit (the first on a tie)
 * becomes the featured digit.
 */
export function promoteFeaturedDigit(doc: SheetDoc): void {
  const texts = doc.elements.filter((e): e is TextElement => e.type === 'text');
  if (texts.some((e) => e.numType === 'bold')) return;
  let best: TextElement | null = null;
  for (const e of texts) {
    if (e.numType !== 'run') continue;
    if (!best || Number(e.fontSize) > Number(best.fontSize)) best = e;
  }
  if (best) {
    best.numType = 'bold';
    best.role = 'bold';
  }
}

/** A stored value that is not a usable document object becomes null (the caller starts afresh). */
export function asSheetDoc(value: unknown): SheetDoc | null {
  if (!value || typeof value !== 'object' || Array.isArray(value)) return null;
  const doc = value as SheetDoc;
  if (!Array.isArray(doc.elements)) doc.elements = [];
  doc.elements = doc.elements.filter((e) => e && typeof e === 'object' && !Array.isArray(e));
  if (typeof doc.bgColor !== 'string') doc.bgColor = '#222b45';
  if (doc.bg !== null && typeof doc.bg !== 'string') doc.bg = null;
  return doc;
}
