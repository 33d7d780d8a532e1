// The element presets of the add panel and the element each one makes. No DOM here.
import { BASE_W, baseText, type SheetElement, type TextElement } from '../sheet';

export type PresetKey = 'title' | 'date' | 'bold' | '2d' | '3d' | 'run' | 'text';

export interface Preset {
  key: PresetKey;
  button: string;
  over: Partial<TextElement>;
}

export const PRESETS: readonly Preset[] = [
  { key: 'title', button: '＋ ชื่อหวย', over: { role: 'title', text: 'แนวทางรัฐบาล', w: 600, fontSize: 80, weight: '800', color: '#FFD700' } },
  { key: 'date', button: '＋ วันที่', over: { role: 'date', text: '', w: 500, fontSize: 44, color: '#FFFFFF' } },
  { key: 'bold', button: '＋ เล่นเด่น', over: { numType: 'bold', role: 'bold', text: '8', w: 150, fontSize: 150, weight: '800', color: '#FFD700' } },
  { key: '2d', button: '＋ เลข 2 ตัว', over: { numType: '2d', text: '99', w: 230, fontSize: 110, color: '#FFD700' } },
  { key: '3d', button: '＋ เลข 3 ตัว', over: { numType: '3d', text: '123', w: 220, fontSize: 90, color: '#FFD700' } },
  { key: 'run', button: '＋ เลขวิ่ง', over: { numType: 'run', text: '5', w: 150, fontSize: 120, color: '#FFD700' } },
  { key: 'text', button: '＋ ข้อความ', over: { text: 'ข้อความใหม่', w: 400, fontSize: 50, color: '#FFFFFF' } },
];

export const MAX_FEATURED = 4;
export const FEATURED_LIMIT_NOTICE = '⭐ เลขเด่นเพิ่มได้ไม่เกิน 4 ตัว';

export function featuredCount(elements: readonly SheetElement[]): number {
  return elements.filter((e) => (e as Partial<TextElement>).numType === 'bold').length;
}

/**
 * The element of a preset, centred across the sheet just above its middle; a date
 * is automatic and takes `dateText`. Null for an unknown key.
 */
export function presetElement(key: string, id: number, font: string, sheetH: number, dateText: string): TextElement | null {
  const preset = PRESETS.find((p) => p.key === key);
  if (!preset) return null;
  const el = baseText(id, { fontFamily: font, ...preset.over });
  el.x = (BASE_W - el.w) / 2;
  el.y = sheetH / 2 - 60;
  if (key === 'date') {
    el.autoDate = true;
    el.text = dateText;
  }
  return el;
}

/** Logo sizes: stored scaled to fit 600 × 600 (never enlarged), placed 300 wide at (390, 60). */
export function logoSizes(width: number, height: number): { pngW: number; pngH: number; w: number; h: number } {
  const k = Math.min(600 / width, 600 / height, 1);
  return {
    pngW: Math.max(1, Math.round(width * k)),
    pngH: Math.max(1, Math.round(height * k)),
    w: 300,
    h: (300 * height) / width,
  };
}
