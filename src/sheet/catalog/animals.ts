// The 40-animal number table and the pure geometry of an animal set: its number
// lines, its box and where picture and numbers sit inside it. No DOM here; text
// widths come from the caller's measuring function.
import type { AnimalPattern } from '../doc/doc';

/** The forty animals in their fixed order. */
export const ANIMAL_KEYS = [
  'ตะขาบ', 'ปลาเล็ก', 'หอย', 'ห่าน', 'นกยูง', 'สิงโต', 'เสือ', 'หมู', 'กระต่าย', 'ควาย',
  'นากน้ำ', 'หมา', 'ม้า', 'ช้าง', 'แมวบ้าน', 'หนู', 'ผึ้ง', 'นกกระยาง', 'แมวป่า', 'ผีเสื้อ',
  'นกนางแอ่น', 'พิราบ', 'ลิง', 'กบ', 'เหยี่ยว', 'มังกร', 'เต่า', 'ไก่', 'ปลาไหล', 'ปลาใหญ่',
  'กุ้ง', 'งู', 'แมงมุม', 'กวาง', 'แพะ', 'อีเห็น', 'ตัวนิ่ม', 'เม่น', 'ปู', 'อินทรี',
] as const;

export type AnimalName = (typeof ANIMAL_KEYS)[number];

/** The two-digit numbers each animal stands for; every 00–99 belongs to exactly one. */
export const ANIMAL_NUMS: Readonly<Record<AnimalName, readonly string[]>> = {
  'ตะขาบ': ['00', '20', '60'],
  'ปลาเล็ก': ['01', '41', '81'],
  'หอย': ['02', '42', '82'],
  'ห่าน': ['03', '43', '83'],
  'นกยูง': ['04', '44', '84'],
  'สิงโต': ['05', '45', '85'],
  'เสือ': ['06', '46', '86'],
  'หมู': ['07', '47', '87'],
  'กระต่าย': ['08', '48', '88'],
  'ควาย': ['09', '49', '89'],
  'นากน้ำ': ['10', '50', '90'],
  'หมา': ['11', '51', '91'],
  'ม้า': ['12', '52', '92'],
  'ช้าง': ['13', '53', '93'],
  'แมวบ้าน': ['14', '54', '94'],
  'หนู': ['15', '55', '95'],
  'ผึ้ง': ['16', '56', '96'],
  'นกกระยาง': ['17', '57', '97'],
  'แมวป่า': ['18', '58', '98'],
  'ผีเสื้อ': ['19', '59', '99'],
  'นกนางแอ่น': ['21', '61'],
  'พิราบ': ['22', '62'],
  'ลิง': ['23', '63'],
  'กบ': ['24', '64'],
  'เหยี่ยว': ['25', '65'],
  'มังกร': ['26', '66'],
  'เต่า': ['27', '67'],
  'ไก่': ['28', '68'],
  'ปลาไหล': ['29', '69'],
  'ปลาใหญ่': ['30', '70'],
  'กุ้ง': ['31', '71'],
  'งู': ['32', '72'],
  'แมงมุม': ['33', '73'],
  'กวาง': ['34', '74'],
  'แพะ': ['35', '75'],
  'อีเห็น': ['36', '76'],
  'ตัวนิ่ม': ['37', '77'],
  'เม่น': ['38', '78'],
  'ปู': ['39', '79'],
  'อินทรี': ['40', '80'],
};

export type { AnimalPattern };

/** The six patterns in the order of their buttons, with each button's tooltip. */
export const ANIMAL_PATTERNS: readonly { pattern: AnimalPattern; tip: string }[] = [
  { pattern: 'bottom', tip: 'เลขอยู่ล่าง' },
  { pattern: 'top', tip: 'เลขอยู่บน' },
  { pattern: 'left', tip: 'เลขอยู่ซ้าย (แนวนอน)' },
  { pattern: 'right', tip: 'เลขอยู่ขวา (แนวนอน)' },
  { pattern: 'leftv', tip: 'เลขอยู่ซ้าย (แนวตั้ง)' },
  { pattern: 'rightv', tip: 'เลขอยู่ขวา (แนวตั้ง)' },
];

/** Replacement pictures are kept no larger than this on either side. */
export const ANIMAL_CUSTOM_MAX = 320;

/** The fields of an animal set that its layout depends on. */
export interface AnimalSetShape {
  animal: string;
  pattern: string;
  imgSize: number;
  gap: number;
  fontSize: number;
  fontFamily: string;
  weight: string;
}

/** Advance width of a text in a font, in sheet pixels. */
export type MeasureText = (text: string, size: number, family: string, weight: string) => number;

export type AnimalSide = 'top' | 'bottom' | 'left' | 'right';

export interface AnimalLayout {
  lines: string[];
  /** line height, 1.12 × font size */
  lineH: number;
  /** text block */
  textW: number;
  textH: number;
  textX: number;
  textY: number;
  /** box, which becomes the set's w and h */
  boxW: number;
  boxH: number;
  /** picture square */
  imgX: number;
  imgY: number;
  imgSize: number;
  side: AnimalSide;
}

/** The numbers of an animal, or none for a name outside the table. */
export function animalNums(name: string): readonly string[] {
  return Object.prototype.hasOwnProperty.call(ANIMAL_NUMS, name) ? ANIMAL_NUMS[name as AnimalName] : [];
}

/** Stacked patterns put one number per line; the others join them with two spaces. */
export function animalLines(set: Pick<AnimalSetShape, 'animal' | 'pattern'>): string[] {
  const nums = animalNums(set.animal);
  if (nums.length === 0) return [];
  if (set.pattern === 'leftv' || set.pattern === 'rightv') return [...nums];
  return [nums.join('  ')];
}

export function animalSide(pattern: string): AnimalSide {
  if (pattern === 'left' || pattern === 'leftv') return 'left';
  if (pattern === 'right' || pattern === 'rightv') return 'right';
  if (pattern === 'top') return 'top';
  return 'bottom';
}

export function animalLayout(set: AnimalSetShape, measure: MeasureText): AnimalLayout {
  const lines = animalLines(set);
  const S = set.imgSize;
  const G = set.gap;
  const lineH = 1.12 * set.fontSize;
  let textW = 1;
  for (const line of lines) {
    textW = Math.max(textW, measure(line, set.fontSize, set.fontFamily, set.weight));
  }
  const textH = lines.length * lineH;
  const side = animalSide(set.pattern);
  const base = { lines, lineH, textW, textH, imgSize: S, side };
  switch (side) {
    case 'top': {
      const boxW = Math.max(S, textW);
      return { ...base, boxW, boxH: textH + G + S, textX: (boxW - textW) / 2, textY: 0, imgX: (boxW - S) / 2, imgY: textH + G };
    }
    case 'left': {
      const boxH = Math.max(S, textH);
      return { ...base, boxW: textW + G + S, boxH, textX: 0, textY: (boxH - textH) / 2, imgX: textW + G, imgY: (boxH - S) / 2 };
    }
    case 'right': {
      const boxH = Math.max(S, textH);
      return { ...base, boxW: S + G + textW, boxH, textX: S + G, textY: (boxH - textH) / 2, imgX: 0, imgY: (boxH - S) / 2 };
    }
    default: {
      const boxW = Math.max(S, textW);
      return { ...base, boxW, boxH: S + G + textH, textX: (boxW - textW) / 2, textY: S + G, imgX: (boxW - S) / 2, imgY: 0 };
    }
  }
}

/**
 * Gallery search: the query is trimmed; an animal is listed when the query is
 * empty, or its name or one of its numbers contains it. Table order is kept.
 */
export function searchAnimals(query: string): AnimalName[] {
  const q = query.trim();
  if (q === '') return [...ANIMAL_KEYS];
  return ANIMAL_KEYS.filter((name) => name.includes(q) || ANIMAL_NUMS[name].some((n) => n.includes(q)));
}

/** Numbers as a gallery card shows them: joined by single spaces. */
export function animalCardNums(name: string): string {
  return animalNums(name).join(' ');
}

/** Tooltip of a gallery card. */
export function animalCardTitle(name: string): string {
  return `เพิ่ม ${name} (${animalCardNums(name)})`;
}

/** The picture of an animal: the user's replacement first, then the built-in one, else none. */
export function pickAnimalImg(
  name: string,
  custom: Readonly<Record<string, string>> | null | undefined,
  builtin: Readonly<Record<string, string>> | null | undefined,
): string {
  const own = (table: Readonly<Record<string, string>> | null | undefined): string =>
    table && Object.prototype.hasOwnProperty.call(table, name) && typeof table[name] === 'string' ? table[name] : '';
  return own(custom) || own(builtin);
}

/**
 * Size a replacement picture is stored at: scaled by min(320/w, 320/h, 1), so it
 * is never enlarged, with each side rounded to whole pixels (at least one).
 */
export function fitReplacementSize(width: number, height: number, max = ANIMAL_CUSTOM_MAX): { w: number; h: number } {
  const scale = Math.min(max / width, max / height, 1);
  return { w: Math.max(1, Math.round(width * scale)), h: Math.max(1, Math.round(height * scale)) };
}
