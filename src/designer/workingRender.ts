// The working document through the sheet renderer. A ratio outside the table
// takes the working sheet's height.
import { encodeCanvasPng, ensureFontsLoaded, renderCanvas, type SheetDoc } from '../sheet';
import { editor } from './state';

export function renderWorking(doc: SheetDoc = editor.doc): Promise<HTMLCanvasElement> {
  return renderCanvas(doc, editor.canvasH);
}

export function ensureWorkingFonts(doc: SheetDoc = editor.doc): Promise<void> {
  return ensureFontsLoaded(doc);
}

/** The PNG of the working document's raster. */
export async function renderBlob(): Promise<Blob> {
  return encodeCanvasPng(await renderWorking());
}
