// The eleven text elements of the default layout.
import type { NumType, Role, TextElement } from './doc';

/** The designer's standard colours, outline and shadow of new texts and animal sets. */
export const STANDARD_LOOK = {
  color: '#FFD700',
  strokeOn: true,
  strokeColor: '#000000',
  strokeWidth: 6,
  shadowOn: true,
  shadowColor: '#000000',
  shadowBlur: 8,
} as const;

/** A text element with the designer's standard style; `over` replaces fields. */
export function baseText(id: number, over: Partial<TextElement> = {}): TextElement {
  return {
    id,
    type: 'text',
    text: '',
    x: 0,
    y: 0,
    w: 400,
    locked: false,
    fontFamily: 'Kanit',
    weight: '700',
    fontSize: 60,
    align: 'center',
    ...STANDARD_LOOK,
    ...over,
  };
}

type Row = [role: Role | undefined, numType: NumType | undefined, text: string | null, x: number, y: number, w: number, size: number, other?: Partial<TextElement>];

const ROWS: Row[] = [
  ['title', undefined, 'แนวทางรัฐบาล', 240, 120, 600, 80, { weight: '800' }],
  ['date', undefined, null, 290, 225, 500, 44, { color: '#FFFFFF', autoDate: true }],
  [undefined, undefined, 'เด่น', 440, 315, 200, 46, { color: '#FFFFFF' }],
  ['bold', 'bold', '8', 465, 370, 150, 150, { weight: '800' }],
  [undefined, '2d', '82', 180, 560, 230, 110],
  [undefined, '2d', '83', 670, 560, 230, 110],
  [undefined, '2d', '85', 425, 660, 230, 110],
  [undefined, undefined, 'ชุด 3 ตัว', 390, 790, 300, 44, { color: '#FFFFFF' }],
  [undefined, '3d', '182', 150, 840, 220, 90],
  [undefined, '3d', '385', 430, 840, 220, 90],
  [undefined, '3d', '885', 710, 840, 220, 90],
];

/** The default layout with ids from `firstId` on; `dateText` is today's date text. */
export function defaultLayoutElements(firstId: number, dateText: string): TextElement[] {
  return ROWS.map(([role, numType, text, x, y, w, fontSize, other], i) => {
    const el = baseText(firstId + i, { text: text ?? dateText, x, y, w, fontSize, ...other });
    if (role) el.role = role;
    if (numType) el.numType = numType;
    return el;
  });
}
