// The stage's element nodes: a text line, a picture, or an animal set, placed at
// sheet position × stage scale. Texts are plain text; typed sizes and colours
// that make no sense fall back instead of breaking the stage.
import {
  animalImg, animalLayout, cssWeight, fontStack, isPictureAddress, measureTextW, num, type AnimalElement, type ImageElement,
  type SheetElement, type TextElement, type TextStyle,
} from '../sheet';

/** The line box of a text on the stage, in font sizes. */
export const STAGE_LINE_BOX = 1.05;

const px = (v: number): string => `${v}px`;
const size = (v: unknown, fallback: number): number => Math.max(0, num(v, fallback));

/** Font, colour, outline and shadow of a text or of an animal set's numbers. */
export function applyTextStyle(node: HTMLElement, el: TextStyle, s: number): void {
  const fontSize = size(el.fontSize, 60);
  node.style.fontFamily = fontStack(String(el.fontFamily ?? ''));
  node.style.fontWeight = cssWeight(el.weight);
  node.style.fontSize = px(fontSize * s);
  node.style.color = String(el.color ?? '');
  if (el.strokeOn) {
    node.style.setProperty('-webkit-text-stroke-width', px(size(el.strokeWidth, 0) * s));
    node.style.setProperty('-webkit-text-stroke-color', String(el.strokeColor ?? ''));
  } else {
    node.style.removeProperty('-webkit-text-stroke-width');
    node.style.removeProperty('-webkit-text-stroke-color');
  }
  node.style.textShadow = el.shadowOn
    ? `0 ${px(2 * s)} ${px(size(el.shadowBlur, 0) * s)} ${String(el.shadowColor ?? '')}`
    : 'none';
  // An invalid colour leaves the shadow unset; that still draws without one.
}

function textSpan(node: HTMLElement): HTMLElement {
  let span = node.querySelector<HTMLElement>(':scope > .el-txt');
  if (!span) {
    span = document.createElement('span');
    span.className = 'el-txt';
    node.prepend(span);
  }
  return span;
}

export function fillTextNode(node: HTMLElement, el: TextElement, s: number): void {
  const lineH = size(el.fontSize, 60) * STAGE_LINE_BOX * s;
  node.style.width = px(size(el.w, 0) * s);
  node.style.height = px(lineH);
  node.style.lineHeight = px(lineH);
  const align = el.align === 'left' || el.align === 'right' ? el.align : 'center';
  node.dataset.align = align;
  const span = textSpan(node);
  applyTextStyle(span, el, s);
  // The export draws nothing for a size that is not a number; the box stays to be selected and mended.
  span.style.visibility = num(el.fontSize, NaN) > 0 ? '' : 'hidden';
  if (!span.isContentEditable && span.textContent !== String(el.text ?? '')) span.textContent = String(el.text ?? '');
}

export function fillImageNode(node: HTMLElement, el: ImageElement, s: number): void {
  node.style.width = px(size(el.w, 0) * s);
  node.style.height = px(size(el.h, 0) * s);
  let img = node.querySelector<HTMLImageElement>(':scope > img');
  if (!img) {
    img = document.createElement('img');
    img.className = 'el-img';
    img.alt = '';
    img.draggable = false;
    node.prepend(img);
  }
  // Only pictures stored in the document are shown: an imported address never reaches the network.
  const src = isPictureAddress(el.src) ? el.src : '';
  if ((img.getAttribute('src') ?? '') !== src) {
    if (src) img.setAttribute('src', src);
    else img.removeAttribute('src');
  }
}

/** Draws an animal set and stores its laid-out box size in the set's `w` and `h`. */
export function renderAnimalNode(node: HTMLElement, set: AnimalElement, s: number, picture?: string): void {
  // While a set is being resized it is redrawn every frame: keep the picture already looked up.
  const shown = node.querySelector<HTMLImageElement>(':scope > .el-animal-img');
  const kept = shown && node.dataset.animal === String(set.animal ?? '') ? shown.getAttribute('src') ?? '' : null;
  node.dataset.animal = String(set.animal ?? '');
  for (const child of Array.from(node.children)) if (!child.classList.contains('el-handle')) child.remove();
  const shape = {
    animal: String(set.animal ?? ''),
    pattern: String(set.pattern ?? 'bottom'),
    imgSize: size(set.imgSize, 210),
    gap: num(set.gap, 12),
    fontSize: size(set.fontSize, 76),
    fontFamily: String(set.fontFamily ?? ''),
    weight: cssWeight(set.weight),
  };
  const lay = animalLayout(shape, measureTextW);
  set.w = lay.boxW;
  set.h = lay.boxH;
  node.style.width = px(lay.boxW * s);
  node.style.height = px(lay.boxH * s);

  const src = picture ?? kept ?? animalImg(shape.animal);
  if (isPictureAddress(src)) {
    const img = document.createElement('img');
    img.className = 'el-animal-img';
    img.alt = '';
    img.draggable = false;
    img.src = src;
    Object.assign(img.style, { left: px(lay.imgX * s), top: px(lay.imgY * s), width: px(lay.imgSize * s), height: px(lay.imgSize * s) });
    node.prepend(img);
  }
  const nums = document.createElement('div');
  nums.className = 'el-animal-nums';
  nums.textContent = lay.lines.join('\n');
  applyTextStyle(nums, set, s);
  Object.assign(nums.style, {
    left: px(lay.textX * s),
    top: px(lay.textY * s),
    width: px(lay.textW * s),
    height: px(lay.textH * s),
    lineHeight: px(lay.lineH * s),
  });
  node.insertBefore(nums, node.querySelector('.el-handle'));
}

/** Sets a node's geometry and looks from its element. */
export function fillNode(node: HTMLElement, el: SheetElement, s: number): void {
  node.style.left = px(num(el.x, 0) * s);
  node.style.top = px(num(el.y, 0) * s);
  if (el.type === 'text') fillTextNode(node, el, s);
  else if (el.type === 'animal') renderAnimalNode(node, el, s);
  else fillImageNode(node, el as ImageElement, s);
}

export function buildNode(el: SheetElement, s: number): HTMLElement {
  const node = document.createElement('div');
  node.className = 'el el-' + (el.type === 'text' || el.type === 'animal' ? el.type : 'image');
  node.dataset.id = String(el.id);
  fillNode(node, el, s);
  return node;
}
