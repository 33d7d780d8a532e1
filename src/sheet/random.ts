// The number randomiser: draws the featured digits first and builds the two- and
// three-digit numbers and running digits from them, and gives every animal set a
// different animal. Pure: it changes the given elements in place and takes its
// randomness from the caller (Math.random unless one is passed). No DOM here.
import { ANIMAL_KEYS } from './catalog/animals';
import type { SheetElement, TextElement } from './doc/doc';

/** A uniform number in [0, 1). */
export type RandomSource = () => number;

const randInt = (n: number, rand: RandomSource): number => Math.min(n - 1, Math.floor(rand() * n));
const randDigit = (rand: RandomSource): string => String(randInt(10, rand));
const randDigits = (len: number, rand: RandomSource): string => {
  let t = '';
  for (let i = 0; i < len; i++) t += randDigit(rand);
  return t;
};

/** A random order of the items (Fisher–Yates). */
export function shuffle<T>(items: readonly T[], rand: RandomSource): T[] {
  const out = [...items];
  for (let i = out.length - 1; i > 0; i--) {
    const j = randInt(i + 1, rand);
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

/** The block of item i when n items are cut into k consecutive blocks of near-equal size. */
export function blockIdx(i: number, n: number, k: number): number {
  return Math.min(k - 1, Math.floor((i * k) / Math.max(1, n)));
}

/** L random digits with one position, chosen at random, overwritten by a random member of D. */
export function randContaining(len: number, D: readonly string[], rand: RandomSource = Math.random): string {
  const digits = randDigits(len, rand).split('');
  const pos = randInt(len, rand);
  digits[pos] = D[randInt(D.length, rand)];
  return digits.join('');
}

export function gen2(D: readonly string[], i: number, n: number, rand: RandomSource = Math.random): string {
  if (D.length === 0) return randDigits(2, rand);
  if (D.length <= 2) return D[blockIdx(i, n, D.length)] + randDigit(rand);
  return randContaining(2, D, rand);
}

/** Three-digit numbers do not depend on their position; the index and count keep gen2's form. */
export function gen3(D: readonly string[], _i: number, _n: number, rand: RandomSource = Math.random): string {
  if (D.length === 0) return randDigits(3, rand);
  if (D.length === 1) return D[0] + randDigits(2, rand);
  if (D.length === 2) return D[0] + D[1] + randDigit(rand);
  return randContaining(3, D, rand);
}

function ofKind(elements: SheetElement[], kind: string): TextElement[] {
  return elements.filter((e): e is TextElement => (e as Partial<TextElement>).numType === kind);
}

/**
 * Refills the numbers of the given elements by rule and answers the featured set:
 * the distinct digits of the new featured digits in order of appearance, at most 4.
 */
export function applySmartRandom(elements: SheetElement[], rand: RandomSource = Math.random): string[] {
  // 1. Featured digits: one-digit ones walk a shuffled pool, so up to ten of them differ.
  const pool = shuffle(['0', '1', '2', '3', '4', '5', '6', '7', '8', '9'], rand);
  let next = 0;
  const featured = ofKind(elements, 'bold');
  for (const el of featured) {
    const len = (String(el.text ?? '').match(/[0-9]/g) ?? []).length || 1;
    if (len === 1) {
      el.text = pool[next % pool.length];
      next++;
    } else {
      el.text = randDigits(len, rand);
    }
  }

  // 2. The featured set.
  const D: string[] = [];
  for (const el of featured) {
    for (const ch of el.text) if (/[0-9]/.test(ch) && !D.includes(ch)) D.push(ch);
  }
  D.splice(4);

  // 3–5. Numbers built from the featured set.
  const twos = ofKind(elements, '2d');
  twos.forEach((el, i) => (el.text = gen2(D, i, twos.length, rand)));
  const threes = ofKind(elements, '3d');
  threes.forEach((el, i) => (el.text = gen3(D, i, threes.length, rand)));
  const runs = ofKind(elements, 'run');
  runs.forEach((el, i) => (el.text = D.length ? D[blockIdx(i, runs.length, D.length)] : randDigit(rand)));

  // 6. Animal sets: a shuffled table, so up to forty sets get different animals.
  const sets = elements.filter((e) => e.type === 'animal');
  if (sets.length) {
    const order = shuffle(ANIMAL_KEYS, rand);
    sets.forEach((el, i) => {
      if (el.type === 'animal') el.animal = order[i % order.length];
    });
  }
  return D;
}

/** The notice after the designer's random button. */
export function randomNotice(D: readonly string[]): string {
  return D.length ? '🎲 สุ่มใหม่ — เลขเด่น ' + D.join(' ') : '🎲 สุ่มเลขใหม่แล้ว';
}
