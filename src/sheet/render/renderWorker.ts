// The render worker: draws sheets on an offscreen canvas with the same drawing
// code as the page (drawSheet), then reads the pixels as strips for the PNG
// workers, so neither the drawing nor the slow reading of a whole raster holds the
// page's thread. Fonts are the shipped faces, registered here as in the page's
// style sheet; pictures are decoded once and kept for the next sheets of a batch.
import { fontFaces } from '../catalog/fonts';
import type { SheetDoc } from '../doc/doc';
import { readStrips, type StripRaster } from '../encode/strips';
import { drawSheet, type DrawEnv, type Picture } from './drawSheet';
import { rasterSize, sheetHeight } from './renderMath';

export interface RenderRequest {
  id: number;
  doc: SheetDoc;
  fallbackH: number;
  /** the animal pictures the document's animal sets use, by animal name */
  animals: Record<string, string>;
  /** how many strips to cut the raster into */
  strips: number;
}

export type RenderAnswer = { id: number; raster: StripRaster } | { id: number; error: string };

interface WorkerScope {
  onmessage: ((e: MessageEvent<RenderRequest>) => void) | null;
  postMessage(message: unknown, options?: { transfer?: Transferable[] }): void;
  fonts?: FontFaceSet;
  location: { href: string };
}

const scope = self as unknown as WorkerScope;

/** Pictures kept between sheets: a batch draws the same background and animals again and again. */
const KEPT_PICTURES = 16;
const pictures = new Map<string, Promise<Picture | null>>();

let facesAdded = false;

/** Every shipped face, declared as the page's style sheet declares it; a face loads when first needed. */
function addFaces(fonts: FontFaceSet): void {
  if (facesAdded) return;
  facesAdded = true;
  for (const f of fontFaces()) {
    const url = new URL(`fonts/${f.file}`, scope.location.href).href;
    fonts.add(new FontFace(f.family, `url(${JSON.stringify(url)}) format('woff2')`, {
      style: 'normal',
      weight: f.weight,
      unicodeRange: f.range,
    }));
  }
}

async function decode(src: string): Promise<Picture | null> {
  try {
    const blob = await (await fetch(src)).blob();
    const bitmap = await createImageBitmap(blob);
    return { source: bitmap, width: bitmap.width, height: bitmap.height };
  } catch {
    return null;
  }
}

/** Only picture data URLs are drawn, as on the page. */
function picture(src: unknown): Promise<Picture | null> {
  if (typeof src !== 'string' || !/^data:image\//i.test(src)) return Promise.resolve(null);
  let kept = pictures.get(src);
  if (kept) {
    pictures.delete(src); // most recently used last
  } else {
    kept = decode(src);
    if (pictures.size >= KEPT_PICTURES) {
      const oldest = pictures.keys().next().value as string;
      void pictures.get(oldest)?.then((p) => (p?.source as ImageBitmap | undefined)?.close());
      pictures.delete(oldest);
    }
  }
  pictures.set(src, kept);
  return kept;
}

async function render(req: RenderRequest): Promise<StripRaster> {
  const { width, height } = rasterSize(req.doc?.ratio, req.fallbackH);
  const canvas = new OffscreenCanvas(width, height);
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('no 2D context');
  if (scope.fonts) addFaces(scope.fonts);
  const env: DrawEnv = {
    fonts: scope.fonts,
    picture,
    animalPicture: (name) => req.animals[name] ?? '',
  };
  await drawSheet(ctx, req.doc, sheetHeight(req.doc?.ratio, req.fallbackH), env);
  return readStrips(ctx, width, height, req.strips);
}

scope.onmessage = (e) => {
  const { id } = e.data;
  render(e.data).then(
    (raster) => scope.postMessage({ id, raster }, { transfer: raster.strips.map((s) => s.pixels) }),
    (err: unknown) => scope.postMessage({ id, error: String(err) }),
  );
};
