// The generated sheet: a template's document made into a fresh sheet with no
// editor involved. Single-sheet generation, batch generation and auto-send all
// make their sheets here, so that they agree step for step:
//   1. a deep copy of the template's document (the template is never changed),
//   2. new numbers by the randomiser,
//   3. the printed title in every title element,
//   4. today's automatic dates,
//   5. the render, then the encoding the caller asks for.
// Batch generation renders in the render worker when it can, so that sheets
// are made without holding the page's thread.
import { refreshDocDates } from './doc/dates';
import { deepCopy, RATIOS, type SheetDoc } from './doc/doc';
import { asSheetDoc } from './doc/prepareDoc';
import { applySmartRandom, type RandomSource } from './random';
import { renderCanvas } from './render/render';
import { renderInWorker } from './render/renderClient';
import { blobToBase64, canvasBlob, encodeCanvasJpeg } from './encode/canvasEncode';
import { encodeStripsPngBytes, pngStripCount, readCanvasStrips } from './encode/pngCanvas';
import type { StripRaster } from './encode/strips';

/** Auto-send's pictures: JPEG at this quality. */
export const SEND_JPEG_QUALITY = 0.85;

export interface GenerateOptions {
  /** the day of the automatic dates; now when absent */
  now?: Date;
  /** the randomiser's source; Math.random when absent */
  rand?: RandomSource;
}

export interface GeneratedDoc {
  doc: SheetDoc;
  /** the featured digits the randomiser drew */
  featured: string[];
}

/** Puts the printed title into every title element; a document without one keeps none. */
export function setTitleTexts(doc: SheetDoc, title: string): void {
  for (const el of doc.elements) {
    if (el.type === 'text' && el.role === 'title') el.text = title;
  }
}

/**
 * Steps 1 to 3: a copy of the template's document with new numbers and the title.
 * Single-sheet generation stops here, because opening the sheet refreshes its dates.
 * Throws when the template holds no usable document.
 */
export function fillTemplateDoc(templateDoc: unknown, title: string, rand: RandomSource = Math.random): GeneratedDoc {
  const doc = asSheetDoc(templateDoc === undefined ? null : deepCopy(templateDoc));
  if (!doc) throw new Error('template has no document');
  const featured = applySmartRandom(doc.elements, rand);
  setTitleTexts(doc, title);
  return { doc, featured };
}

/** Steps 1 to 4: the generated sheet's document, with today's automatic dates. */
export function generatedSheetDoc(templateDoc: unknown, title: string, opts: GenerateOptions = {}): GeneratedDoc {
  const made = fillTemplateDoc(templateDoc, title, opts.rand);
  refreshDocDates(made.doc, opts.now ?? new Date());
  return made;
}

export interface GeneratedSheet extends GeneratedDoc {
  canvas: HTMLCanvasElement;
}

/** Steps 1 to 5: the generated sheet and its raster. */
export async function renderGeneratedSheet(templateDoc: unknown, title: string, opts: GenerateOptions = {}): Promise<GeneratedSheet> {
  const made = generatedSheetDoc(templateDoc, title, opts);
  return { ...made, canvas: await renderCanvas(made.doc) };
}

/**
 * A document's raster as strips for the PNG workers: drawn and read in the
 * render worker, or, where it cannot run, on the page's thread in short slices.
 * A ratio outside the table takes `fallbackH`.
 */
export async function renderRaster(doc: SheetDoc, fallbackH: number = RATIOS['1:1'].h): Promise<StripRaster> {
  const strips = Math.max(1, pngStripCount());
  const inWorker = await renderInWorker(doc, strips, fallbackH);
  if (inWorker) return inWorker;
  const canvas = await renderCanvas(doc, fallbackH);
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('no 2D context');
  return readCanvasStrips(ctx, canvas.width, canvas.height);
}

/** The raster put back on a canvas, for the platform's encoder. */
function rasterCanvas(raster: StripRaster): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = raster.width;
  canvas.height = raster.height;
  const ctx = canvas.getContext('2d');
  let y = 0;
  for (const s of raster.strips) {
    const rows = s.pixels.byteLength / (raster.width * 4);
    const own = s.firstIsPrior ? rows - 1 : rows;
    const skip = s.firstIsPrior ? raster.width * 4 : 0;
    const data = new Uint8ClampedArray(s.pixels, skip, own * raster.width * 4);
    ctx?.putImageData(new ImageData(data, raster.width, own), 0, y);
    y += own;
  }
  return canvas;
}

/** The PNG bytes of a raster by the PNG workers (the platform's encoder without them); the strips are used up. */
export async function encodeRasterPng(raster: StripRaster): Promise<Uint8Array> {
  const bytes = await encodeStripsPngBytes(raster.width, raster.height, raster.strips);
  if (bytes) return bytes;
  const blob = await canvasBlob(rasterCanvas(raster));
  if (!blob) throw new Error('PNG encoding failed');
  return new Uint8Array(await blob.arrayBuffer());
}

/** Steps 1 to 5 as a raster ready for encoding (batch generation draws the next sheet while this one is encoded). */
export async function generatedSheetRaster(templateDoc: unknown, title: string, opts: GenerateOptions = {}): Promise<StripRaster> {
  return renderRaster(generatedSheetDoc(templateDoc, title, opts).doc);
}

/** The generated sheet as PNG (batch generation's files). */
export async function generatedSheetPng(templateDoc: unknown, title: string, opts: GenerateOptions = {}): Promise<Blob> {
  const bytes = await encodeRasterPng(await generatedSheetRaster(templateDoc, title, opts));
  return new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'image/png' });
}

/** The generated sheet as JPEG at 0.85, in base64 without a data-URL prefix (auto-send's pictures). */
export async function generatedSheetJpegBase64(templateDoc: unknown, title: string, opts: GenerateOptions = {}): Promise<string> {
  const { canvas } = await renderGeneratedSheet(templateDoc, title, opts);
  return blobToBase64(await encodeCanvasJpeg(canvas, SEND_JPEG_QUALITY));
}
