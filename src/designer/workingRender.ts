// The working document through the sheet renderer. A ratio outside the table
// takes the working sheet's height.
import { encodeRasterPng, ensureFontsLoaded, renderCanvas, renderRaster, type SheetDoc } from '../sheet';
import { editor } from './state';

export function renderWorking(doc: SheetDoc = editor.doc): Promise<HTMLCanvasElement> {
  return renderCanvas(doc, editor.canvasH);
}

export function ensureWorkingFonts(doc: SheetDoc = editor.doc): Promise<void> {
  return ensureFontsLoaded(doc);
}

/**
 * The PNG of the working document's raster, drawn and encoded off the page's
 * thread where the workers can (the document is copied to them when the render starts).
 */
export async function renderBlob(): Promise<Blob> {
  const bytes = await encodeRasterPng(await renderRaster(editor.doc, editor.canvasH));
  return new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'image/png' });
}
