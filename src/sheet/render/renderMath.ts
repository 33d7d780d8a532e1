// The geometry of the sheet raster: its size, the background's cover crop, where
// a picture sits in a square, where a text line is anchored and where its
// baseline falls, which pass casts a shadow, and the download's file name.
// No DOM here.
import { BASE_W, RATIOS, isRatio } from '../doc/doc';

/** Raster pixels per sheet pixel: every sheet is 2160 pixels wide. */
export const RASTER_SCALE = 2;

/** A text's line box is this many times its size, as on the stage. */
export const TEXT_LINE_BOX = 1.05;

/** Without font-wide metrics the baseline sits this far down the line box. */
export const FALLBACK_BASELINE = 0.72;

/** Downward shadow offset, in raster pixels. */
export const SHADOW_OFFSET_Y = 2;

export const DEFAULT_EXPORT_NAME = 'ใบแนวทาง';

/** Sheet height of a ratio; a ratio outside the table takes `fallbackH` (the working sheet's). */
export function sheetHeight(ratio: unknown, fallbackH: number): number {
  return isRatio(ratio) ? RATIOS[ratio].h : fallbackH;
}

export function rasterSize(ratio: unknown, fallbackH: number): { width: number; height: number } {
  return { width: BASE_W * RASTER_SCALE, height: sheetHeight(ratio, fallbackH) * RASTER_SCALE };
}

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

/**
 * The centred strip of a picture that covers a sheet of `sheetW` × `sheetH`:
 * a relatively wider picture keeps its full height, a taller one its full width.
 */
export function coverCrop(imgW: number, imgH: number, sheetW: number, sheetH: number): Rect {
  if (!(imgW > 0 && imgH > 0)) return { x: 0, y: 0, w: imgW, h: imgH };
  const sheetAspect = sheetW / sheetH;
  if (imgW / imgH > sheetAspect) {
    const w = imgH * sheetAspect;
    return { x: (imgW - w) / 2, y: 0, w, h: imgH };
  }
  const h = imgW / sheetAspect;
  return { x: 0, y: (imgH - h) / 2, w: imgW, h };
}

/**
 * A picture scaled to fit a square of `side` and centred in it, relative to the
 * square. A picture without intrinsic size fills the square.
 */
export function containInSquare(imgW: number, imgH: number, side: number): Rect {
  if (!(imgW > 0 && imgH > 0)) return { x: 0, y: 0, w: side, h: side };
  const k = Math.min(side / imgW, side / imgH);
  const w = imgW * k;
  const h = imgH * k;
  return { x: (side - w) / 2, y: (side - h) / 2, w, h };
}

export type CanvasAlign = 'left' | 'center' | 'right';

/** Where a one-line text is anchored in its box: start at x, centre, or end at x + w. */
export function textAnchor(align: unknown, x: number, w: number): { x: number; align: CanvasAlign } {
  if (align === 'left') return { x, align: 'left' };
  if (align === 'right') return { x: x + w, align: 'right' };
  return { x: x + w / 2, align: 'center' };
}

/**
 * Distance from the top of a line box to the baseline: the font's content area
 * (ascent + descent) is centred in the box, as CSS does with a line height.
 * Without usable metrics it is 0.72 of the box.
 */
export function baselineOffset(lineBox: number, ascent: number | undefined, descent: number | undefined): number {
  if (typeof ascent !== 'number' || typeof descent !== 'number' || !Number.isFinite(ascent) || !Number.isFinite(descent)) {
    return FALLBACK_BASELINE * lineBox;
  }
  if (ascent === 0 && descent === 0) return FALLBACK_BASELINE * lineBox;
  return lineBox / 2 + (ascent - descent) / 2;
}

/** With both on, the outline casts the shadow; the fill casts it only when there is no outline. */
export function shadowCasters(strokeOn: boolean, shadowOn: boolean): { stroke: boolean; fill: boolean } {
  return { stroke: shadowOn && strokeOn, fill: shadowOn && !strokeOn };
}

// Characters that Windows or Linux refuse in file names, and control characters.
// eslint-disable-next-line no-control-regex
const FORBIDDEN = /[<>:"/\\|?*\u0000-\u001f\u007f]/g;
const MAX_NAME_CHARS = 80;

/**
 * The download's file name from the document title: forbidden characters become
 * "_", leading and trailing dots and blanks go, long titles are cut; an empty
 * result falls back to "ใบแนวทาง". Always ends in ".png".
 */
export function exportFileName(title: unknown): string {
  let name = typeof title === 'string' ? title : '';
  name = name.replace(FORBIDDEN, '_').trim();
  name = Array.from(name).slice(0, MAX_NAME_CHARS).join('');
  name = name.replace(/^[.\s]+|[.\s]+$/g, '');
  return (name || DEFAULT_EXPORT_NAME) + '.png';
}

/** A font weight usable in a CSS font shorthand: three digits, otherwise 400. */
export function cssWeight(weight: unknown): string {
  const w = String(weight ?? '');
  return /^[1-9]\d{2}$/.test(w) ? w : '400';
}

/** A usable number, or the fallback for anything else (NaN, text, missing). */
export function num(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback;
}
