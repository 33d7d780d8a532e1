// The one renderer of sheet pictures: any sheet document becomes a raster 2160
// pixels wide, drawn in sheet pixels under a scale of 2. Elements are drawn one
// at a time, in document order; each render has its own canvas, so renders may
// overlap. A render never throws: what cannot be drawn is left out.
import { animalLayout, type AnimalSetShape } from '../catalog/animals';
import { animalImg } from '../catalog/animalPics';
import { BASE_W, RATIOS, type AnimalElement, type ImageElement, type SheetDoc, type SheetElement, type TextElement } from '../doc/doc';
import { FONT_WEIGHTS } from '../catalog/fonts';
import { measureTextW } from './measure';
import { decodePicture } from './pictureDecode';
import { RASTER_SCALE, TEXT_LINE_BOX, containInSquare, coverCrop, num, rasterSize, sheetHeight, textAnchor } from './renderMath';
import { applyFont, measureBaseline, paintLines } from './renderText';

function elementsOf(doc: SheetDoc | null | undefined): SheetElement[] {
  return doc && Array.isArray(doc.elements) ? doc.elements : [];
}

function isStyled(el: unknown): el is TextElement | AnimalElement {
  const t = (el as SheetElement | null)?.type;
  return t === 'text' || t === 'animal';
}

/** The characters each family has to draw in a document, so that the right script subsets load. */
function textsByFamily(doc: SheetDoc): Map<string, Set<string>> {
  const out = new Map<string, Set<string>>();
  for (const el of elementsOf(doc)) {
    if (!isStyled(el) || typeof el.fontFamily !== 'string' || !el.fontFamily) continue;
    const chars = out.get(el.fontFamily) ?? new Set<string>(['0']);
    const text = el.type === 'text' ? String(el.text ?? '') : '0123456789';
    for (const ch of text) chars.add(ch);
    out.set(el.fontFamily, chars);
  }
  return out;
}

/**
 * Requests the faces of weights 400, 600, 700 and 800 of every family the
 * document uses, for the characters it draws, and waits for them. Failed
 * requests are ignored: drawing then uses whatever the font system substitutes.
 */
export async function ensureFontsLoaded(doc: SheetDoc): Promise<void> {
  const fonts = typeof document !== 'undefined' ? document.fonts : undefined;
  if (!fonts) return;
  const requests: Promise<unknown>[] = [];
  try {
    for (const [family, chars] of textsByFamily(doc)) {
      const name = `"${family.replace(/["\\]/g, '')}"`;
      const sample = [...chars].join('');
      for (const w of FONT_WEIGHTS) {
        try {
          requests.push(fonts.load(`${w} 16px ${name}`, sample));
        } catch {
          // a family name the font system cannot parse loads nothing
        }
      }
    }
  } catch {
    return;
  }
  await Promise.allSettled(requests);
  try {
    await fonts.ready;
  } catch {
    // nothing left to wait for
  }
}

async function drawBackground(ctx: CanvasRenderingContext2D, doc: SheetDoc, sheetH: number): Promise<void> {
  if (doc.bg) {
    // An undecodable picture leaves the background transparent; the colour is not used instead.
    const img = await decodePicture(doc.bg);
    if (!img) return;
    const crop = coverCrop(img.naturalWidth, img.naturalHeight, BASE_W, sheetH);
    if (crop.w > 0 && crop.h > 0) ctx.drawImage(img, crop.x, crop.y, crop.w, crop.h, 0, 0, BASE_W, sheetH);
    else ctx.drawImage(img, 0, 0, BASE_W, sheetH);
    return;
  }
  ctx.fillStyle = '#000000';
  ctx.fillStyle = String(doc.bgColor ?? '');
  ctx.fillRect(0, 0, BASE_W, sheetH);
}

function drawText(ctx: CanvasRenderingContext2D, el: TextElement): void {
  if (!applyFont(ctx, el)) return;
  const text = String(el.text ?? '');
  const lineBox = TEXT_LINE_BOX * el.fontSize;
  const anchor = textAnchor(el.align, num(el.x, 0), num(el.w, 0));
  const baseline = num(el.y, 0) + measureBaseline(ctx, text, lineBox);
  paintLines(ctx, el, [{ text, x: anchor.x, baseline }], anchor.align);
}

async function drawPicture(ctx: CanvasRenderingContext2D, el: ImageElement): Promise<void> {
  const img = await decodePicture(el.src);
  const w = num(el.w, NaN);
  const h = num(el.h, NaN);
  if (!img || !(w > 0) || !(h > 0)) return;
  ctx.drawImage(img, num(el.x, 0), num(el.y, 0), w, h);
}

/** The fields the layout needs, with the values of a new set for anything unusable. */
function animalShape(el: AnimalElement): AnimalSetShape {
  return {
    animal: String(el.animal ?? ''),
    pattern: String(el.pattern ?? 'bottom'),
    imgSize: Math.max(0, num(el.imgSize, 210)),
    gap: num(el.gap, 12),
    fontSize: num(el.fontSize, 76),
    fontFamily: String(el.fontFamily ?? ''),
    weight: String(el.weight ?? '800'),
  };
}

async function drawAnimal(ctx: CanvasRenderingContext2D, el: AnimalElement): Promise<void> {
  const shape = animalShape(el);
  const layout = animalLayout(shape, measureTextW);
  const x = num(el.x, 0);
  const y = num(el.y, 0);
  const img = await decodePicture(animalImg(shape.animal));
  if (img && layout.imgSize > 0) {
    const r = containInSquare(img.naturalWidth, img.naturalHeight, layout.imgSize);
    ctx.drawImage(img, x + layout.imgX + r.x, y + layout.imgY + r.y, r.w, r.h);
  }
  // The numbers are drawn with or without a picture, at the same places.
  if (layout.lines.length === 0 || !applyFont(ctx, { ...el, fontSize: shape.fontSize })) return;
  const offset = measureBaseline(ctx, layout.lines[0], layout.lineH);
  const cx = x + layout.textX + layout.textW / 2;
  const lines = layout.lines.map((text, i) => ({ text, x: cx, baseline: y + layout.textY + i * layout.lineH + offset }));
  paintLines(ctx, { ...el, fontSize: shape.fontSize }, lines, 'center');
}

async function drawElement(ctx: CanvasRenderingContext2D, el: SheetElement): Promise<void> {
  if (!el || typeof el !== 'object') return;
  if (el.type === 'text') drawText(ctx, el);
  else if (el.type === 'animal') await drawAnimal(ctx, el);
  else await drawPicture(ctx, el as ImageElement);
}

/**
 * Renders a sheet document to a new canvas of 2160 × 2 × sheet height pixels.
 * A ratio outside the table takes `fallbackH` (the editor passes its working
 * sheet's height). The document is read, never changed; a render of a document
 * that is being edited sees each element as it stands when it is reached.
 */
export async function renderCanvas(doc: SheetDoc, fallbackH: number = RATIOS['1:1'].h): Promise<HTMLCanvasElement> {
  const size = rasterSize(doc?.ratio, fallbackH);
  const sheetH = sheetHeight(doc?.ratio, fallbackH);
  const canvas = document.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  const ctx = canvas.getContext('2d');
  if (!ctx || !doc || typeof doc !== 'object') return canvas;
  try {
    await ensureFontsLoaded(doc);
  } catch (e) {
    console.warn('render: fonts', e);
  }
  ctx.scale(RASTER_SCALE, RASTER_SCALE);
  try {
    await drawBackground(ctx, doc, sheetH);
  } catch (e) {
    console.warn('render: background', e);
  }
  for (let i = 0; i < elementsOf(doc).length; i++) {
    ctx.save();
    try {
      await drawElement(ctx, elementsOf(doc)[i]);
    } catch (e) {
      console.warn('render: element skipped', e);
    }
    ctx.restore();
  }
  return canvas;
}
