// The sheet document: the stored JSON design of one guidance sheet.
// Positions and sizes are in sheet pixels on a sheet 1080 wide; nothing rounds them.

export const BASE_W = 1080;

export const RATIOS = {
  '1:1': { h: 1080, label: 'จัตุรัส' },
  '4:5': { h: 1350, label: 'แนวตั้ง' },
  '3:4': { h: 1440, label: 'แนวตั้ง' },
} as const;

export type RatioKey = keyof typeof RATIOS;
export const DEFAULT_BG_COLOR = '#222b45';

export type Weight = '400' | '600' | '700' | '800';
export type Align = 'left' | 'center' | 'right';
export type Role = 'title' | 'date' | 'bold';
export type NumType = 'bold' | '2d' | '3d' | 'run';
export type AnimalPattern = 'bottom' | 'top' | 'left' | 'right' | 'leftv' | 'rightv';
export type DateLang = 'th' | 'la';

export interface ElementBase {
  id: number;
  type: 'text' | 'image' | 'animal';
  x: number;
  y: number;
  w: number;
  locked: boolean;
}

/** Style shared by text elements and the numbers of animal sets. */
export interface TextStyle {
  fontFamily: string;
  weight: Weight | string;
  fontSize: number;
  color: string;
  strokeOn: boolean;
  strokeColor: string;
  strokeWidth: number;
  shadowOn: boolean;
  shadowColor: string;
  shadowBlur: number;
}

export interface TextElement extends ElementBase, TextStyle {
  type: 'text';
  text: string;
  align?: Align;
  role?: Role;
  numType?: NumType;
  autoDate?: boolean;
  dateFmt?: string;
}

export interface ImageElement extends ElementBase {
  type: 'image';
  h: number;
  src: string;
}

export interface AnimalElement extends ElementBase, TextStyle {
  type: 'animal';
  animal: string;
  pattern: AnimalPattern;
  imgSize: number;
  gap: number;
  h: number;
}

export type SheetElement = TextElement | ImageElement | AnimalElement;

export interface SheetDoc {
  ratio: RatioKey | string;
  bg: string | null;
  bgColor: string;
  bgChoice?: boolean;
  dateLang?: DateLang;
  elements: SheetElement[];
}

export function isRatio(r: unknown): r is RatioKey {
  return typeof r === 'string' && Object.prototype.hasOwnProperty.call(RATIOS, r);
}

/** Sheet height of a ratio; unknown ratios count as 1:1. */
export function ratioHeight(r: unknown): number {
  return isRatio(r) ? RATIOS[r].h : RATIOS['1:1'].h;
}

/** The next free identifier: the largest id plus 1, or 1 for an empty document. */
export function nextUid(doc: Pick<SheetDoc, 'elements'>): number {
  let max = 0;
  for (const el of doc.elements ?? []) if (typeof el.id === 'number' && el.id > max) max = el.id;
  return max + 1;
}

/**
 * A deep copy of plain data with what a JSON round trip would keep, sharing the
 * strings (they cannot change): a template's pictures are long data-URL texts,
 * and writing and reading them again for every sheet of a batch holds the page.
 */
export function copyPlainData(value: unknown): unknown {
  if (value === null || typeof value === 'string' || typeof value === 'boolean') return value;
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value !== 'object') return undefined;
  if (typeof (value as { toJSON?: unknown }).toJSON === 'function') return JSON.parse(JSON.stringify(value)) as unknown;
  if (Array.isArray(value)) return value.map((v) => copyPlainData(v) ?? null);
  const out: Record<string, unknown> = {};
  for (const [k, v] of Object.entries(value)) {
    const c = copyPlainData(v);
    if (c !== undefined) out[k] = c;
  }
  return out;
}

/** Documents are copied as JSON would copy them, so they hold JSON values only. */
export function deepCopy<T>(value: T): T {
  return copyPlainData(value) as T;
}
