// Resizing from the handle: only the horizontal movement counts, proportions are
// kept and the top-left corner stays. No DOM here; the caller lays animal sets out
// again afterwards.
import type { SheetElement } from '../sheet';

export const MIN_WIDTH = 30;
export const MIN_TEXT_SIZE = 8;
export const MIN_ANIMAL_SCALE = 0.15;
export const MIN_ANIMAL_FONT = 6;

/** What a resize starts from, taken when the handle is pressed. */
export interface ResizeStart {
  w: number;
  fontSize: number;
  h: number;
  imgSize: number;
  gap: number;
}

export function resizeStart(el: SheetElement): ResizeStart {
  const n = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);
  const any = el as Partial<Record<keyof ResizeStart, unknown>>;
  return { w: n(el.w), fontSize: n(any.fontSize), h: n(any.h), imgSize: n(any.imgSize), gap: n(any.gap) };
}

/** Applies a handle drag of dx sheet pixels to the element, from its start values. */
export function applyResize(el: SheetElement, start: ResizeStart, dx: number): void {
  const nw = Math.max(MIN_WIDTH, start.w + dx);
  // A zero start width cannot scale anything; treat it as no change of proportion.
  const ratio = start.w > 0 ? nw / start.w : 1;
  if (el.type === 'text') {
    el.fontSize = Math.max(MIN_TEXT_SIZE, start.fontSize * ratio);
    el.w = nw;
  } else if (el.type === 'animal') {
    const k = Math.max(MIN_ANIMAL_SCALE, ratio);
    el.imgSize = start.imgSize * k;
    el.fontSize = Math.max(MIN_ANIMAL_FONT, start.fontSize * k);
    el.gap = start.gap * k;
  } else {
    el.w = nw;
    el.h = start.h * ratio;
  }
}
