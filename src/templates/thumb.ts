// Thumbnails of templates: the shared renderer's raster scaled to 340 wide, JPEG.
import { renderCanvas, type SheetDoc } from '../sheet';
import { workingDoc } from '../designer/openDoc';
import { THUMB_JPEG_QUALITY, thumbSize } from './records';

/** A thumbnail data URL of a document (the working document unless another is given). */
export async function makeThumb(doc: SheetDoc = workingDoc()): Promise<string> {
  const raster = await renderCanvas(doc);
  const size = thumbSize(raster.width, raster.height);
  const canvas = document.createElement('canvas');
  canvas.width = size.w;
  canvas.height = size.h;
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('no 2d context');
  ctx.imageSmoothingEnabled = true;
  ctx.imageSmoothingQuality = 'high';
  ctx.drawImage(raster, 0, 0, size.w, size.h);
  return canvas.toDataURL('image/jpeg', THUMB_JPEG_QUALITY);
}
