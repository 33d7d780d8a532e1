// A text box grows to hold its text when a change makes the text wider than the
// box (a wider font, a bigger size, a longer text), so the box on the stage, the
// guides and the position buttons match what is drawn. The text's anchor stays,
// so the picture itself does not change; a box is never shrunk.
import { ensureFontsLoaded, measureTextW, num, type TextElement } from '../sheet';
import { KEYS } from '../shell/keys';
import { save } from '../shell/store';
import { amendHistory } from './history';
import { editor, renderDoc } from './state';

/** The box's new left edge and width for a drawn text width, or null when the text fits. */
export function grownBox(el: Pick<TextElement, 'x' | 'w' | 'align'>, textW: number): { x: number; w: number } | null {
  const x = num(el.x, 0);
  const w = num(el.w, 0);
  if (!(textW > w + 0.5)) return null;
  const extra = textW - w;
  if (el.align === 'left') return { x, w: textW };
  if (el.align === 'right') return { x: x - extra, w: textW };
  return { x: x - extra / 2, w: textW };
}

/** The width a text takes when drawn: its advance plus the outline's outer half on each side. */
export function drawnTextWidth(el: TextElement): number {
  const size = num(el.fontSize, NaN);
  if (!(size > 0)) return 0;
  const outline = el.strokeOn ? Math.max(0, num(el.strokeWidth, 0)) : 0;
  return measureTextW(String(el.text ?? ''), size, String(el.fontFamily ?? ''), String(el.weight ?? '')) + outline;
}

/** Grows the boxes of the given texts once their fonts are in; the growth joins the change's history step. */
export async function fitTextBoxes(ids: number[]): Promise<void> {
  const texts = () => editor.doc.elements.filter((e): e is TextElement => e.type === 'text' && ids.includes(e.id));
  // Without a canvas there is nothing to measure with (headless tests).
  if (texts().length === 0 || !document.createElement('canvas').getContext('2d')) return;
  await ensureFontsLoaded({ ...editor.doc, elements: texts() });
  let grew = false;
  for (const el of texts()) {
    if (el.locked) continue;
    const box = grownBox(el, drawnTextWidth(el));
    if (!box) continue;
    el.x = box.x;
    el.w = box.w;
    grew = true;
  }
  if (!grew) return;
  renderDoc();
  save(KEYS.current, editor.doc);
  amendHistory();
}
