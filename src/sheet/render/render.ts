// The one renderer of sheet pictures, on the page's thread: any sheet document
// becomes a canvas 2160 pixels wide (the drawing itself is drawSheet's, shared
// with the render worker). Each render has its own canvas, so renders may overlap.
// A render never throws: what cannot be drawn is left out.
import { animalImg } from '../catalog/animalPics';
import { RATIOS, type SheetDoc } from '../doc/doc';
import { drawSheet, loadDocFonts, type DrawEnv, type Picture } from './drawSheet';
import { decodePicture } from './pictureDecode';
import { rasterSize, sheetHeight } from './renderMath';
import { yieldToPage } from './yieldToPage';

/** The page's fonts for a document's texts (see loadDocFonts). */
export function ensureFontsLoaded(doc: SheetDoc): Promise<void> {
  return loadDocFonts(doc, typeof document !== 'undefined' ? document.fonts : undefined);
}

async function pagePicture(src: unknown): Promise<Picture | null> {
  const img = await decodePicture(src);
  return img ? { source: img, width: img.naturalWidth, height: img.naturalHeight } : null;
}

/** Drawing on the page's thread: the page's fonts and pictures, and a pause now and then. */
const pageEnv: DrawEnv = {
  get fonts() {
    return typeof document !== 'undefined' ? document.fonts : undefined;
  },
  picture: pagePicture,
  animalPicture: animalImg,
  pause: () => yieldToPage(),
};

/**
 * Renders a sheet document to a new canvas of 2160 × 2 × sheet height pixels.
 * A ratio outside the table takes `fallbackH` (the editor passes its working
 * sheet's height).
 */
export async function renderCanvas(doc: SheetDoc, fallbackH: number = RATIOS['1:1'].h): Promise<HTMLCanvasElement> {
  const size = rasterSize(doc?.ratio, fallbackH);
  const canvas = document.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  const ctx = canvas.getContext('2d');
  if (!ctx) return canvas;
  await drawSheet(ctx, doc, sheetHeight(doc?.ratio, fallbackH), pageEnv);
  return canvas;
}
