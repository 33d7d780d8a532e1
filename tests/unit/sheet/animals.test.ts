import { describe, expect, it } from 'vitest';
import {
  ANIMAL_KEYS,
  ANIMAL_NUMS,
  animalCardTitle,
  animalLayout,
  animalLines,
  fitReplacementSize,
  pickAnimalImg,
  searchAnimals,
  type AnimalSetShape,
} from '../../../src/sheet/catalog/animals';

const set = (over: Partial<AnimalSetShape> = {}): AnimalSetShape => ({
  animal: 'ตะขาบ',
  pattern: 'bottom',
  imgSize: 210,
  gap: 12,
  fontSize: 76,
  fontFamily: 'Kanit',
  weight: '800',
  ...over,
});

// Every line measures 10 sheet pixels per character; fixed widths where a case needs them.
const perChar = (text: string): number => text.length * 10;
const fixed = (w: number) => (): number => w;

describe('animal number table', () => {
  it('has forty animals, in the table order, each with two or three numbers', () => {
    expect(ANIMAL_KEYS).toHaveLength(40);
    expect(Object.keys(ANIMAL_NUMS)).toEqual([...ANIMAL_KEYS]);
    expect(ANIMAL_KEYS[0]).toBe('ตะขาบ');
    expect(ANIMAL_KEYS[19]).toBe('ผีเสื้อ');
    expect(ANIMAL_KEYS[39]).toBe('อินทรี');
    for (const k of ANIMAL_KEYS) expect(ANIMAL_NUMS[k].length).toBe(ANIMAL_KEYS.indexOf(k) < 20 ? 3 : 2);
  });

  it('puts every number 00–99 in exactly one animal', () => {
    const all = ANIMAL_KEYS.flatMap((k) => ANIMAL_NUMS[k]);
    expect(all).toHaveLength(100);
    expect(new Set(all).size).toBe(100);
    for (const n of all) expect(n).toMatch(/^\d\d$/);
  });

  it.each([
    ['ตะขาบ', ['00', '20', '60']],
    ['ปลาเล็ก', ['01', '41', '81']],
    ['นกนางแอ่น', ['21', '61']],
    ['อีเห็น', ['36', '76']],
    ['อินทรี', ['40', '80']],
  ])('%s owns %j', (name, nums) => {
    expect(ANIMAL_NUMS[name as (typeof ANIMAL_KEYS)[number]]).toEqual(nums);
  });
});

describe('animalLines', () => {
  it.each([
    ['bottom', ['00  20  60']],
    ['top', ['00  20  60']],
    ['left', ['00  20  60']],
    ['right', ['00  20  60']],
    ['leftv', ['00', '20', '60']],
    ['rightv', ['00', '20', '60']],
  ])('pattern %s', (pattern, lines) => {
    expect(animalLines({ animal: 'ตะขาบ', pattern })).toEqual(lines);
  });

  it('gives no lines for an animal outside the table', () => {
    expect(animalLines({ animal: 'ยูนิคอร์น', pattern: 'bottom' })).toEqual([]);
    expect(animalLines({ animal: 'toString', pattern: 'leftv' })).toEqual([]);
  });
});

describe('animalLayout', () => {
  it('bottom: a 300-wide line under a 210 picture makes a 300 × (210 + 12 + 1.12 × size) box', () => {
    const l = animalLayout(set({ fontSize: 80 }), fixed(300));
    expect(l.boxW).toBe(300);
    expect(l.boxH).toBeCloseTo(210 + 12 + 1.12 * 80);
    expect([l.imgX, l.imgY, l.imgSize]).toEqual([45, 0, 210]); // picture centred over the numbers
    expect([l.textX, l.textY]).toEqual([0, 222]);
    expect(l.lineH).toBeCloseTo(89.6);
  });

  // Three stacked lines of 2 chars (20 wide) or one line of 10 chars (100 wide), fontSize 50 → LH 56.
  it.each([
    // pattern, boxW, boxH, text at, picture at
    ['top', 210, 56 + 12 + 210, [55, 0], [0, 68]],
    ['bottom', 210, 210 + 12 + 56, [55, 222], [0, 0]],
    ['left', 100 + 12 + 210, 210, [0, 77], [112, 0]],
    ['right', 210 + 12 + 100, 210, [222, 77], [0, 0]],
    ['leftv', 20 + 12 + 210, 210, [0, 21], [32, 0]],
    ['rightv', 210 + 12 + 20, 210, [222, 21], [0, 0]],
    ['sideways', 210, 210 + 12 + 56, [55, 222], [0, 0]],
  ] as const)('%s', (pattern, boxW, boxH, textAt, imgAt) => {
    const l = animalLayout(set({ pattern, fontSize: 50 }), perChar);
    expect(l.boxW).toBeCloseTo(boxW);
    expect(l.boxH).toBeCloseTo(boxH);
    expect(l.textX).toBeCloseTo(textAt[0]);
    expect(l.textY).toBeCloseTo(textAt[1]);
    expect(l.imgX).toBeCloseTo(imgAt[0]);
    expect(l.imgY).toBeCloseTo(imgAt[1]);
  });

  it('widens and heightens the box when the numbers outgrow the picture', () => {
    const bottom = animalLayout(set({ imgSize: 100, fontSize: 50 }), fixed(400));
    expect([bottom.boxW, bottom.textX, bottom.imgX]).toEqual([400, 0, 150]);
    const stacked = animalLayout(set({ pattern: 'rightv', imgSize: 100, gap: 10, fontSize: 50 }), fixed(60));
    expect(stacked.boxH).toBeCloseTo(168); // 3 × 56
    expect(stacked.imgY).toBeCloseTo(34); // picture centred beside the taller text
    expect(stacked.textY).toBe(0);
  });

  it('measures every line with the set font and takes the widest', () => {
    const calls: string[] = [];
    const l = animalLayout(set({ pattern: 'leftv', fontFamily: 'Mitr', weight: '700', fontSize: 40 }), (t, size, fam, w) => {
      calls.push(`${t}|${size}|${fam}|${w}`);
      return t === '20' ? 90 : 30;
    });
    expect(calls).toEqual(['00|40|Mitr|700', '20|40|Mitr|700', '60|40|Mitr|700']);
    expect(l.textW).toBe(90);
  });

  it('lays out an unknown animal as a picture alone (text width 1, height 0)', () => {
    const l = animalLayout(set({ animal: 'ไดโนเสาร์', pattern: 'left' }), fixed(500));
    expect(l.lines).toEqual([]);
    expect([l.textW, l.textH]).toEqual([1, 0]);
    expect([l.boxW, l.boxH]).toEqual([1 + 12 + 210, 210]);
  });
});

describe('searchAnimals', () => {
  it.each([
    ['99', ['ผีเสื้อ']],
    ['ปลา', ['ปลาเล็ก', 'ปลาไหล', 'ปลาใหญ่']],
    ['  ปลา ', ['ปลาเล็ก', 'ปลาไหล', 'ปลาใหญ่']],
    ['36', ['อีเห็น']],
    ['ม้า', ['ม้า']],
    ['xyz', []],
  ])('%j', (q, names) => {
    expect(searchAnimals(q)).toEqual(names);
  });

  it('lists all forty in table order for an empty query', () => {
    expect(searchAnimals('   ')).toEqual([...ANIMAL_KEYS]);
  });

  it('matches a digit anywhere in a number, keeping table order', () => {
    const found = searchAnimals('5');
    for (const name of ANIMAL_KEYS) {
      expect(found.includes(name)).toBe(ANIMAL_NUMS[name].some((n) => n.includes('5')));
    }
    expect(found).toEqual(ANIMAL_KEYS.filter((k) => found.includes(k)));
  });

  it('titles a card with its name and numbers', () => {
    expect(animalCardTitle('ตะขาบ')).toBe('เพิ่ม ตะขาบ (00 20 60)');
  });
});

describe('pictures', () => {
  it.each([
    [1000, 500, 320, 160],
    [500, 1000, 160, 320],
    [320, 320, 320, 320],
    [200, 100, 200, 100], // never enlarged
    [1001, 333, 320, 106],
    [5000, 3, 320, 1], // at least one pixel
  ])('a %i × %i replacement is stored at %i × %i', (w, h, ew, eh) => {
    expect(fitReplacementSize(w, h)).toEqual({ w: ew, h: eh });
  });

  it('prefers the replacement, then the built-in picture, else none', () => {
    const builtin = { หมู: 'data:image/webp;base64,AA', หมา: 'data:image/webp;base64,BB' };
    const custom = { หมู: 'data:image/png;base64,CC' };
    expect(pickAnimalImg('หมู', custom, builtin)).toBe('data:image/png;base64,CC');
    expect(pickAnimalImg('หมา', custom, builtin)).toBe('data:image/webp;base64,BB');
    expect(pickAnimalImg('ไก่', custom, builtin)).toBe('');
    expect(pickAnimalImg('หมา', null, undefined)).toBe('');
    expect(pickAnimalImg('constructor', {}, {})).toBe('');
  });
});
