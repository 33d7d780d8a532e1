// The drawing of a sheet onto a 2D context, shared by the page's renderer and the
// render worker: the same code draws every sheet picture wherever it runs. What
// differs between the two places (the font set, how pictures are decoded, where
// animal pictures come from) is passed in. Elements are drawn one at a time, in
// document order; what cannot be drawn is left out.
import { animalLayout, type AnimalSetShape } from '../catalog/animals';
import { FONT_WEIGHTS } from '../catalog/fonts';
import { BASE_W, type AnimalElement, type ImageElement, type SheetDoc, type SheetElement, type TextElement } from '../doc/doc';
import { measureTextW } from './measure';
import { RASTER_SCALE, TEXT_LINE_BOX, containInSquare, coverCrop, num, textAnchor } from './renderMath';
import { applyFont, measureBaseline, paintLines, type DrawContext } from './renderText';

/** A decoded picture and its size in pixels. */
export interface Picture {
  source: CanvasImageSource;
  width: number;
  height: number;
}

export interface DrawEnv {
  /** the font set of the thread that draws */
  fonts: FontFaceSet | undefined;
  /** a document's picture (data URL), decoded; null when it cannot be */
  picture(src: unknown): Promise<Picture | null>;
  /** an animal's picture as a data URL, or empty */
  animalPicture(name: string): string;
  /** called between elements: lets the page's thread breathe during a long render */
  pause?(): Promise<void>;
}

export function elementsOf(doc: SheetDoc | null | undefined): SheetElement[] {
  return doc && Array.isArray(doc.elements) ? doc.elements : [];
}

function isStyled(el: unknown): el is TextElement | AnimalElement {
  const t = (el as SheetElement | null)?.type;
  return t === 'text' || t === 'animal';
}

/** The characters each family has to draw in a document, so that the right script subsets load. */
export function textsByFamily(doc: SheetDoc): Map<string, Set<string>> {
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
export async function loadDocFonts(doc: SheetDoc, fonts: FontFaceSet | undefined): Promise<void> {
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

async function drawBackground(ctx: DrawContext, doc: SheetDoc, sheetH: number, env: DrawEnv): Promise<void> {
  if (doc.bg) {
    // An undecodable picture leaves the background transparent; the colour is not used instead.
    const img = await env.picture(doc.bg);
    if (!img) return;
    const crop = coverCrop(img.width, img.height, BASE_W, sheetH);
    if (crop.w > 0 && crop.h > 0) ctx.drawImage(img.source, crop.x, crop.y, crop.w, crop.h, 0, 0, BASE_W, sheetH);
    else ctx.drawImage(img.source, 0, 0, BASE_W, sheetH);
    return;
  }
  ctx.fillStyle = '#000000';
  ctx.fillStyle = String(doc.bgColor ?? '');
  ctx.fillRect(0, 0, BASE_W, sheetH);
}

function drawText(ctx: DrawContext, el: TextElement): void {
  if (!applyFont(ctx, el)) return;
  const text = String(el.text ?? '');
  const lineBox = TEXT_LINE_BOX * el.fontSize;
  const anchor = textAnchor(el.align, num(el.x, 0), num(el.w, 0));
  const baseline = num(el.y, 0) + measureBaseline(ctx, text, lineBox);
  paintLines(ctx, el, [{ text, x: anchor.x, baseline }], anchor.align);
}

async function drawPicture(ctx: DrawContext, el: ImageElement, env: DrawEnv): Promise<void> {
  const img = await env.picture(el.src);
  const w = num(el.w, NaN);
  const h = num(el.h, NaN);
  if (!img || !(w > 0) || !(h > 0)) return;
  ctx.drawImage(img.source, num(el.x, 0), num(el.y, 0), w, h);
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

async function drawAnimal(ctx: DrawContext, el: AnimalElement, env: DrawEnv): Promise<void> {
  const shape = animalShape(el);
  const layout = animalLayout(shape, measureTextW);
  const x = num(el.x, 0);
  const y = num(el.y, 0);
  const img = await env.picture(env.animalPicture(shape.animal));
  if (img && layout.imgSize > 0) {
    const r = containInSquare(img.width, img.height, layout.imgSize);
    ctx.drawImage(img.source, x + layout.imgX + r.x, y + layout.imgY + r.y, r.w, r.h);
  }
  // The numbers are drawn with or without a picture, at the same places.
  if (layout.lines.length === 0 || !applyFont(ctx, { ...el, fontSize: shape.fontSize })) return;
  const offset = measureBaseline(ctx, layout.lines[0], layout.lineH);
  const cx = x + layout.textX + layout.textW / 2;
  const lines = layout.lines.map((text, i) => ({ text, x: cx, baseline: y + layout.textY + i * layout.lineH + offset }));
  paintLines(ctx, { ...el, fontSize: shape.fontSize }, lines, 'center');
}

async function drawElement(ctx: DrawContext, el: SheetElement, env: DrawEnv): Promise<void> {
  if (!el || typeof el !== 'object') return;
  if (el.type === 'text') drawText(ctx, el);
  else if (el.type === 'animal') await drawAnimal(ctx, el, env);
  else await drawPicture(ctx, el as ImageElement, env);
}

/**
 * Draws a sheet document onto a context the size of its raster (2160 pixels
 * wide, sheet pixels under a scale of 2). The document is read, never changed; a
 * render of a document that is being edited sees each element as it stands when
 * it is reached. Never throws.
 */
export async function drawSheet(ctx: DrawContext, doc: SheetDoc, sheetH: number, env: DrawEnv): Promise<void> {
  if (!doc || typeof doc !== 'object') return;
  try {
    await loadDocFonts(doc, env.fonts);
  } catch (e) {
    console.warn('render: fonts', e);
  }
  ctx.scale(RASTER_SCALE, RASTER_SCALE);
  try {
    await drawBackground(ctx, doc, sheetH, env);
  } catch (e) {
    console.warn('render: background', e);
  }
  for (let i = 0; i < elementsOf(doc).length; i++) {
    if (env.pause) await env.pause();
    ctx.save();
    try {
      await drawElement(ctx, elementsOf(doc)[i], env);
    } catch (e) {
      console.warn('render: element skipped', e);
    }
    ctx.restore();
  }
}
