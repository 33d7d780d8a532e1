// Painting lines of text onto the raster: font-wide baseline, outline under the
// fill with round joins, and the drop shadow in raster pixels cast by exactly one
// of the two passes.
import { cssFont } from '../catalog/fonts';
import { SHADOW_OFFSET_Y, baselineOffset, cssWeight, num, shadowCasters, type CanvasAlign } from './renderMath';
import type { TextStyle } from '../doc/doc';

/** A 2D context of the page's canvas or of an offscreen one (the render worker's). */
export type DrawContext = CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D;

export interface PaintLine {
  text: string;
  x: number;
  baseline: number;
}

/** Sets the context's font for a style; false when the size is unusable. */
export function applyFont(ctx: DrawContext, style: Partial<TextStyle>): boolean {
  const size = num(style.fontSize, NaN);
  if (!(size > 0)) return false;
  ctx.font = cssFont(cssWeight(style.weight), size, String(style.fontFamily ?? ''));
  return true;
}

/** Baseline distance from the top of a line box, from the current font's font-wide metrics. */
export function measureBaseline(ctx: DrawContext, sample: string, lineBox: number): number {
  const m = ctx.measureText(sample || '0');
  return baselineOffset(lineBox, m.fontBoundingBoxAscent, m.fontBoundingBoxDescent);
}

function setShadow(ctx: DrawContext, on: boolean, style: Partial<TextStyle>): void {
  if (on) {
    ctx.shadowColor = '#000000';
    ctx.shadowColor = String(style.shadowColor ?? '#000000');
    // Offset and blur are not scaled by the transform: they stay in raster pixels.
    ctx.shadowOffsetX = 0;
    ctx.shadowOffsetY = SHADOW_OFFSET_Y;
    ctx.shadowBlur = Math.max(0, num(style.shadowBlur, 0));
  } else {
    ctx.shadowColor = 'rgba(0,0,0,0)';
    ctx.shadowOffsetY = 0;
    ctx.shadowBlur = 0;
  }
}

/**
 * Draws the lines in the current font: every outline first, then every fill.
 * An outline of no width counts as no outline.
 */
export function paintLines(ctx: DrawContext, style: Partial<TextStyle>, lines: PaintLine[], align: CanvasAlign): void {
  const strokeWidth = num(style.strokeWidth, 0);
  const strokeOn = style.strokeOn === true && strokeWidth > 0;
  const casters = shadowCasters(strokeOn, style.shadowOn === true);
  ctx.textAlign = align;
  ctx.textBaseline = 'alphabetic';
  if (strokeOn) {
    setShadow(ctx, casters.stroke, style);
    ctx.lineWidth = strokeWidth;
    ctx.lineJoin = 'round';
    ctx.strokeStyle = '#000000'; // stays when the colour text is not a colour
    ctx.strokeStyle = String(style.strokeColor ?? '#000000');
    for (const l of lines) ctx.strokeText(l.text, l.x, l.baseline);
  }
  setShadow(ctx, casters.fill, style);
  ctx.fillStyle = '#000000';
  ctx.fillStyle = String(style.color ?? '#000000');
  for (const l of lines) ctx.fillText(l.text, l.x, l.baseline);
}
