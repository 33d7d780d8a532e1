// The element commands of the style panel and the tools: restyle, size, lock,
// duplicate, delete and centre the selected elements. Each acts on every selected
// element (locked ones too), redraws and persists.
import { BASE_W, deepCopy, formatDate, type SheetElement, type TextElement } from '../sheet';
import { persist, persistTyping } from './docOps';
import { closeTypingStep } from './history';
import { primaryElement, selectedElements } from './selection';
import { editor, renderDoc, takeUid } from './state';
import { fitTextBoxes } from './textFit';

export const MIN_FONT_SIZE = 8;

/** Fields that only style the numbers or text of texts and animal sets. */
const STYLE_FIELDS = new Set([
  'fontFamily', 'weight', 'fontSize', 'color', 'strokeOn', 'strokeColor', 'strokeWidth', 'shadowOn', 'shadowColor', 'shadowBlur',
]);

/** Whether field `k` means anything for element `el` (pictures ignore styles; only texts align). */
function takesField(el: SheetElement, k: string): boolean {
  if (k === 'align') return el.type === 'text';
  if (STYLE_FIELDS.has(k)) return el.type === 'text' || el.type === 'animal';
  return true;
}

/** Fields whose change can make a text wider than its box. */
const WIDENING_FIELDS = new Set(['text', 'fontFamily', 'weight', 'fontSize', 'strokeOn', 'strokeWidth']);

let afterChange: (k: string, v: unknown) => void = () => undefined;

/** The style panel keeps its controls in step with applied values. */
export function setStyleSync(fn: (k: string, v: unknown) => void): void {
  afterChange = fn;
}

function commit(): void {
  renderDoc();
  persist();
}

/** Applies a field to the selection: text and date format to the primary only, the rest to all. */
export function updSel(k: string, v: unknown, now: Date = new Date()): void {
  if (editor.selIds.length === 0) return;
  if (k !== 'text') closeTypingStep();
  if (k === 'text' || k === 'dateFmt') {
    const el = primaryElement();
    if (!el || el.type !== 'text') return;
    if (k === 'text') {
      el.text = String(v ?? '');
      if (el.role === 'date') el.autoDate = false;
    } else {
      el.dateFmt = String(v);
      el.autoDate = true;
      el.text = formatDate(el.dateFmt, editor.doc.dateLang ?? 'th', now);
    }
  } else {
    for (const el of selectedElements()) {
      if (takesField(el, k)) (el as unknown as Record<string, unknown>)[k] = v;
    }
  }
  afterChange(k, v);
  if (WIDENING_FIELDS.has(k)) void fitTextBoxes(k === 'text' ? [editor.selId ?? -1] : editor.selIds);
  renderDoc();
  // A run of typing is one history step, not one per letter.
  if (k === 'text') persistTyping();
  else persist();
}

/** Every selected element's size changes by `step`, never below 8. */
export function bumpSize(step: number): void {
  if (editor.selIds.length === 0) return;
  for (const el of selectedElements()) {
    if (el.type === 'image') continue;
    const size = Number(el.fontSize);
    el.fontSize = Math.max(MIN_FONT_SIZE, (Number.isFinite(size) ? size : MIN_FONT_SIZE) + step);
  }
  const primary = primaryElement();
  if (primary && primary.type !== 'image') afterChange('fontSize', primary.fontSize);
  commit();
  void fitTextBoxes(editor.selIds);
}

/** Every selected element takes the opposite of the primary's lock. */
export function toggleLock(): void {
  const primary = primaryElement();
  if (!primary) return;
  const locked = !primary.locked;
  for (const el of selectedElements()) el.locked = locked;
  afterChange('locked', locked);
  commit();
}

/** Unlocked copies 30 sheet pixels right and down, on top, in document order; they become the selection. */
export function dupSel(): void {
  const chosen = selectedElements();
  if (chosen.length === 0) return;
  const copies = chosen.map((el) => {
    const copy = deepCopy(el);
    copy.id = takeUid();
    copy.x = Number(el.x) + 30;
    copy.y = Number(el.y) + 30;
    copy.locked = false;
    return copy;
  });
  editor.doc.elements.push(...copies);
  editor.selIds = copies.map((c) => c.id);
  editor.selId = copies[copies.length - 1].id;
  afterChange('selection', null);
  commit();
}

/** Removes every selected element at once, without a question. */
export function delSel(): void {
  if (editor.selIds.length === 0) return;
  const ids = new Set(editor.selIds);
  editor.doc.elements = editor.doc.elements.filter((e) => !ids.has(e.id));
  editor.selIds = [];
  editor.selId = null;
  afterChange('selection', null);
  commit();
}

/** Centres every selected element across the sheet. */
export function centerSel(): void {
  if (editor.selIds.length === 0) return;
  for (const el of selectedElements()) el.x = (BASE_W - Number(el.w)) / 2;
  commit();
}

export type AlignTo = 'left' | 'cx' | 'right' | 'top' | 'cy' | 'bottom';

/** The height the position buttons measure: 1.1 × size for texts, else `h` (or `w`). */
export function alignHeight(el: SheetElement): number {
  if (el.type === 'text') return 1.1 * Number((el as TextElement).fontSize);
  const h = (el as { h?: unknown }).h;
  return typeof h === 'number' ? h : Number(el.w);
}

/** Aligns every selected element to the sheet (not to the others). */
export function alignSel(where: AlignTo): void {
  if (editor.selIds.length === 0) return;
  const H = editor.canvasH;
  for (const el of selectedElements()) {
    const w = Number(el.w);
    switch (where) {
      case 'left': el.x = 0; break;
      case 'cx': el.x = (BASE_W - w) / 2; break;
      case 'right': el.x = BASE_W - w; break;
      case 'top': el.y = 0; break;
      case 'cy': el.y = (H - alignHeight(el)) / 2; break;
      case 'bottom': el.y = H - alignHeight(el); break;
      default: return;
    }
  }
  commit();
}
