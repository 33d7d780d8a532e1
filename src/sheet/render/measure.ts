// Text measuring for layouts (animal sets on the stage and in the raster): the
// advance width of a text in a catalogue font with the Tahoma fallback.
import { cssFont } from '../catalog/fonts';
import { cssWeight } from './renderMath';

let measureCtx: CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D | null | undefined;

/** A context for measuring: the page's, or an offscreen one in a worker (measured with the worker's fonts). */
function context(): CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D | null {
  if (measureCtx === undefined) {
    if (typeof document !== 'undefined') measureCtx = document.createElement('canvas').getContext('2d');
    else measureCtx = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1).getContext('2d') : null;
  }
  return measureCtx;
}

/** Advance width of `text` at `size` sheet pixels; a rough estimate when no canvas is available. */
export function measureTextW(text: string, size: number, family: string, weight: string): number {
  const ctx = context();
  if (!ctx || !(size > 0)) return String(text).length * Math.max(0, size || 0) * 0.6;
  ctx.font = cssFont(cssWeight(weight), size, String(family ?? ''));
  return ctx.measureText(String(text)).width;
}
