import { describe, expect, it } from 'vitest';
import { FONTS, SUBSET_RANGES, fontFaces, fontFileName, fontSample, fontStack, fontsCss } from '../../../src/sheet/catalog/fonts';

/** The @font-face blocks of a style sheet as plain records. */
function parseFaces(css: string) {
  return [...css.matchAll(/@font-face\s*{([^}]*)}/g)].map((m) => {
    const prop = (name: string) => m[1].match(new RegExp(`${name}:\\s*([^;]+);`))?.[1].trim() ?? '';
    return {
      family: prop('font-family').replace(/'/g, ''),
      weight: prop('font-weight'),
      style: prop('font-style'),
      display: prop('font-display'),
      file: prop('src').match(/url\(fonts\/([^)]+)\)/)?.[1] ?? '',
      range: prop('unicode-range'),
    };
  });
}

const THAI_LETTER_KO_KAI = 0x0e01;

/** Whether a CSS unicode-range covers a code point. */
function rangeHas(range: string, cp: number): boolean {
  return range.split(',').some((part) => {
    const [a, b] = part.trim().replace(/^U\+/i, '').split('-');
    const lo = parseInt(a, 16);
    const hi = b ? parseInt(b, 16) : lo;
    return cp >= lo && cp <= hi;
  });
}

describe('font catalogue', () => {
  it('lists the eighteen families in picker order', () => {
    expect(FONTS.map((f) => f.family)).toEqual([
      'Kanit', 'Prompt', 'Noto Sans Lao', 'Sarabun', 'Mitr', 'Bai Jamjuree', 'Chakra Petch', 'Pridi', 'K2D',
      'Sriracha', 'Charm', 'Charmonman', 'Mali', 'Athiti', 'Krub', 'Maitree', 'Trirong', 'Fahkwang',
    ]);
    expect(FONTS.find((f) => f.family === 'Kanit')?.weights).toEqual(['400', '600', '700', '800']);
    expect(FONTS.find((f) => f.family === 'Sriracha')?.weights).toEqual(['400']);
  });

  it('ships 162 distinct faces named family-weight-subset', () => {
    const files = fontFaces().map((f) => f.file);
    expect(files).toHaveLength(162);
    expect(new Set(files).size).toBe(162);
    expect(files).toContain('Kanit-400-thai.woff2');
    expect(files).toContain('NotoSansLao-700-lao.woff2');
    expect(files).toContain('BaiJamjuree-700-latin-ext.woff2');
    expect(fontFileName('Chakra Petch', '400', 'vietnamese')).toBe('ChakraPetch-400-vietnamese.woff2');
  });

  it('gives the Lao sample only to the Lao family', () => {
    expect(fontSample('Kanit')).toBe('ก ข ค ง 123');
    expect(fontSample('Noto Sans Lao')).toBe('ก ข ค ง 123 ໑໒໓ ລາວ');
  });

  it('always names the fallback after the family, and keeps quotes out', () => {
    expect(fontStack('Bai Jamjuree')).toBe('"Bai Jamjuree", Tahoma');
    expect(fontStack('x", serif; color: red')).toBe('"x, serif; color: red", Tahoma');
  });
});

describe('fonts.css', () => {
  const faces = parseFaces(fontsCss());

  it('declares every face once, upright, with swap display and its subset range', () => {
    expect(faces).toHaveLength(162);
    const expected = fontFaces();
    faces.forEach((face, i) => {
      const want = expected[i];
      expect(face).toEqual({
        family: want.family,
        weight: want.weight,
        style: 'normal',
        display: 'swap',
        file: want.file,
        range: SUBSET_RANGES[want.subset],
      });
      expect(face.file).toBe(`${want.family.replace(/ /g, '')}-${want.weight}-${want.subset}.woff2`);
    });
  });

  it.each([
    ['thai', 0x0e01, true],
    ['thai', 0x0e81, false],
    ['lao', 0x0e81, true],
    ['lao', 0x0e01, false],
    ['vietnamese', 0x1ea0, true],
    ['latin-ext', 0x0100, true],
    ['latin', 0x0041, true],
    ['latin', 0x0e01, false],
  ] as const)('the %s range covers U+%s: %s', (subset, cp, has) => {
    expect(rangeHas(SUBSET_RANGES[subset], cp)).toBe(has);
  });

  it('has no face of the Lao family that covers Thai letters, so they fall back', () => {
    const lao = faces.filter((f) => f.family === 'Noto Sans Lao');
    expect(lao.map((f) => f.file).sort()).toEqual(
      ['400', '700'].flatMap((w) => ['lao', 'latin', 'latin-ext'].map((s) => `NotoSansLao-${w}-${s}.woff2`)).sort(),
    );
    for (const f of lao) expect(rangeHas(f.range, THAI_LETTER_KO_KAI)).toBe(false);
    // every other family draws Thai from its own thai face, at every weight it ships
    for (const fam of FONTS.filter((f) => f.family !== 'Noto Sans Lao')) {
      for (const w of fam.weights) {
        expect(faces.some((f) => f.family === fam.family && f.weight === w && rangeHas(f.range, THAI_LETTER_KO_KAI))).toBe(true);
      }
    }
  });
});
