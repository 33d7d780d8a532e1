import { describe, expect, it } from 'vitest';
import { ANIMAL_KEYS } from '../../../src/sheet/catalog/animals';
import { baseText } from '../../../src/sheet/doc/defaultLayout';
import type { AnimalElement, NumType, SheetElement, TextElement } from '../../../src/sheet/doc/doc';
import { applySmartRandom, blockIdx, randContaining, randomNotice } from '../../../src/sheet/random';

/** A small seeded generator (mulberry32), so every run of a property is repeatable. */
function seeded(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const RUNS = 300;
let nextId = 1;
const num = (numType: NumType, text: string): TextElement =>
  baseText(nextId++, numType === 'bold' ? { numType, role: 'bold', text } : { numType, text });
const animal = (name: string): AnimalElement => ({
  id: nextId++, type: 'animal', animal: name, pattern: 'bottom', imgSize: 210, gap: 12, x: 0, y: 0, w: 0, h: 0, locked: false,
  fontFamily: 'Kanit', weight: '800', fontSize: 76, color: '#FFD700',
  strokeOn: true, strokeColor: '#000000', strokeWidth: 6, shadowOn: true, shadowColor: '#000000', shadowBlur: 8,
});

function sheet(bold: string[], twos: number, threes: number, runs: number): SheetElement[] {
  return [
    ...bold.map((t) => num('bold', t)),
    ...Array.from({ length: twos }, () => num('2d', '00')),
    ...Array.from({ length: threes }, () => num('3d', '000')),
    ...Array.from({ length: runs }, () => num('run', '0')),
  ];
}

const texts = (els: SheetElement[], kind: NumType) =>
  els.filter((e): e is TextElement => e.type === 'text' && e.numType === kind).map((e) => e.text);

function forSeeds(fn: (rand: () => number, seed: number) => void): void {
  for (let seed = 1; seed <= RUNS; seed++) fn(seeded(seed), seed);
}

describe('blockIdx', () => {
  it.each([
    // D = [4, 7], five two-digit numbers: the first three start with 4, the last two with 7
    [5, 2, [0, 0, 0, 1, 1]],
    // D = [1, 2, 3], four running digits: 1, 1, 2, 3
    [4, 3, [0, 0, 1, 2]],
    // D of 4 members and two running digits: D[0] and D[2]
    [2, 4, [0, 2]],
    [0, 3, []],
    [3, 1, [0, 0, 0]],
  ])('%i items in %i blocks', (n, k, want) => {
    expect(Array.from({ length: n }, (_, i) => blockIdx(i, n, k))).toEqual(want);
  });
});

describe('applySmartRandom', () => {
  it('one featured digit: every number starts with it and every running digit equals it', () => {
    forSeeds((rand) => {
      const els = sheet(['8'], 3, 3, 4);
      const D = applySmartRandom(els, rand);
      const [d] = texts(els, 'bold');
      expect(d).toMatch(/^\d$/);
      expect(D).toEqual([d]);
      for (const t of texts(els, '2d')) expect(t).toMatch(new RegExp(`^${d}\\d$`));
      for (const t of texts(els, '3d')) expect(t).toMatch(new RegExp(`^${d}\\d\\d$`));
      for (const t of texts(els, 'run')) expect(t).toBe(d);
    });
  });

  it('five one-digit featured digits all differ and the set keeps the first four', () => {
    forSeeds((rand) => {
      const els = sheet(['1', '2', '3', '4', '5'], 0, 0, 0);
      const D = applySmartRandom(els, rand);
      const bold = texts(els, 'bold');
      expect(new Set(bold).size).toBe(5);
      expect(D).toEqual(bold.slice(0, 4));
    });
  });

  it('with 3 or 4 featured digits every two- and three-digit number holds one of them', () => {
    forSeeds((rand, seed) => {
      const els = sheet(seed % 2 ? ['1', '2', '3'] : ['1', '2', '3', '4'], 4, 4, 0);
      const D = applySmartRandom(els, rand);
      expect(D.length).toBe(seed % 2 ? 3 : 4);
      for (const t of [...texts(els, '2d'), ...texts(els, '3d')]) {
        expect(t.split('').some((c) => D.includes(c))).toBe(true);
      }
      for (const t of texts(els, '2d')) expect(t).toMatch(/^\d\d$/);
      for (const t of texts(els, '3d')) expect(t).toMatch(/^\d\d\d$/);
    });
  });

  it('two featured digits: numbers in blocks by the first and second; three-digit numbers share both', () => {
    forSeeds((rand) => {
      const els = sheet(['1', '2'], 5, 3, 4);
      const D = applySmartRandom(els, rand);
      expect(texts(els, '2d').map((t) => t[0])).toEqual([D[0], D[0], D[0], D[1], D[1]]);
      for (const t of texts(els, '3d')) expect(t.slice(0, 2)).toBe(D[0] + D[1]);
      expect(texts(els, 'run')).toEqual([D[0], D[0], D[1], D[1]]);
    });
  });

  it('a featured digit of two digits stays two digits and adds each digit once', () => {
    forSeeds((rand) => {
      const els = sheet(['12'], 0, 0, 0);
      const D = applySmartRandom(els, rand);
      const [t] = texts(els, 'bold');
      expect(t).toMatch(/^\d\d$/);
      expect(D).toEqual([...new Set(t.split(''))]);
    });
  });

  it('without featured digits the numbers are random digits of their length and the notice says so', () => {
    forSeeds((rand) => {
      const els = sheet([], 2, 2, 3);
      expect(applySmartRandom(els, rand)).toEqual([]);
      for (const t of texts(els, '2d')) expect(t).toMatch(/^\d\d$/);
      for (const t of texts(els, '3d')) expect(t).toMatch(/^\d\d\d$/);
      for (const t of texts(els, 'run')) expect(t).toMatch(/^\d$/);
    });
    expect(randomNotice([])).toBe('🎲 สุ่มเลขใหม่แล้ว');
    expect(randomNotice(['4', '7'])).toBe('🎲 สุ่มใหม่ — เลขเด่น 4 7');
  });

  it('41 animal sets: the first 40 all differ and the 41st equals the first', () => {
    forSeeds((rand) => {
      const sets = Array.from({ length: 41 }, () => animal('หมู'));
      applySmartRandom(sets, rand);
      const names = sets.map((s) => s.animal);
      expect(new Set(names.slice(0, 40)).size).toBe(40);
      // One check per run, not per set: thousands of matcher calls are slow on a busy machine.
      expect(names.filter((n) => !(ANIMAL_KEYS as readonly string[]).includes(n))).toEqual([]);
      expect(names[40]).toBe(names[0]);
    });
  });

  it('titles, dates, free texts, pictures and role "bold" without numType are untouched', () => {
    const kept: SheetElement[] = [
      baseText(90, { role: 'bold', text: '8' }),
      baseText(91, { role: 'title', text: 'แนวทางรัฐบาล' }),
      baseText(92, { role: 'date', text: '2 มิถุนายน 2569' }),
      baseText(93, { text: 'เด่น' }),
      { id: 94, type: 'image', x: 0, y: 0, w: 10, h: 10, src: 'data:,', locked: false },
    ];
    const before = JSON.stringify(kept);
    forSeeds((rand) => {
      applySmartRandom([...kept, ...sheet(['5'], 1, 1, 1)], rand);
      expect(JSON.stringify(kept)).toBe(before);
    });
  });

  it('randContaining puts a member of D at one position', () => {
    forSeeds((rand) => {
      const t = randContaining(3, ['7'], rand);
      expect(t).toMatch(/^\d{3}$/);
      expect(t).toContain('7');
    });
  });
});
