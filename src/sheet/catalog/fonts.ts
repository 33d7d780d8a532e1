// The font catalogue: the families offered for sheet texts, the weights and
// script subsets shipped for each, and the file names and character ranges of the
// shipped faces. The build turns this into fonts.css; the pages use it for the
// font picker. No DOM here.

export type FontSubset = 'thai' | 'lao' | 'vietnamese' | 'latin-ext' | 'latin';

export interface FontFamilyInfo {
  /** CSS family name, as stored in documents */
  family: string;
  /** weights shipped, ascending */
  weights: readonly string[];
  /** script subsets shipped, each a separate file per weight */
  subsets: readonly FontSubset[];
}

const THAI_SUBSETS: readonly FontSubset[] = ['thai', 'vietnamese', 'latin-ext', 'latin'];
const LAO_SUBSETS: readonly FontSubset[] = ['lao', 'latin-ext', 'latin'];

const fam = (family: string, weights: string[], subsets = THAI_SUBSETS): FontFamilyInfo => ({ family, weights, subsets });

/** The picker's families, in its order. */
export const FONTS: readonly FontFamilyInfo[] = [
  fam('Kanit', ['400', '600', '700', '800']),
  fam('Prompt', ['400', '600', '700']),
  fam('Noto Sans Lao', ['400', '700'], LAO_SUBSETS),
  fam('Sarabun', ['400', '700']),
  fam('Mitr', ['400', '600', '700']),
  fam('Bai Jamjuree', ['400', '700']),
  fam('Chakra Petch', ['400', '700']),
  fam('Pridi', ['400', '600', '700']),
  fam('K2D', ['400', '700']),
  fam('Sriracha', ['400']),
  fam('Charm', ['400', '700']),
  fam('Charmonman', ['400', '700']),
  fam('Mali', ['400', '700']),
  fam('Athiti', ['400', '600', '700']),
  fam('Krub', ['400', '700']),
  fam('Maitree', ['400', '700']),
  fam('Trirong', ['400', '700']),
  fam('Fahkwang', ['400', '700']),
];

export const FONT_NAMES: readonly string[] = FONTS.map((f) => f.family);

/** The family used when nothing has been picked yet, and by the default layout. */
export const DEFAULT_FONT = 'Kanit';

/** Characters no face of a family holds are drawn in this one. */
export const FALLBACK_FONT = 'Tahoma';

/** The weights the style panel always offers, whatever a family ships. */
export const FONT_WEIGHTS: readonly string[] = ['400', '600', '700', '800'];

/** The application's own interface font list. */
export const UI_FONT_STACK = 'Kanit, Prompt, Tahoma, sans-serif';

/** The sample under each family's name in the picker. */
export const FONT_SAMPLE = 'ก ข ค ง 123';
const LAO_SAMPLE_TAIL = ' ໑໒໓ ລາວ';

/** Character ranges of the subsets: each face is used only for characters in its range. */
export const SUBSET_RANGES: Readonly<Record<FontSubset, string>> = {
  thai: 'U+02D7,U+0303,U+0331,U+0E01-0E5B,U+200C-200D,U+25CC',
  lao: 'U+0E81-0EDF,U+200C-200D,U+25CC',
  vietnamese:
    'U+0102-0103,U+0110-0111,U+0128-0129,U+0168-0169,U+01A0-01A1,U+01AF-01B0,U+0300-0301,U+0303-0304,U+0308-0309,U+0323,U+0329,U+1EA0-1EF9,U+20AB',
  'latin-ext':
    'U+0100-02BA,U+02BD-02C5,U+02C7-02CC,U+02CE-02D7,U+02DD-02FF,U+0304,U+0308,U+0329,U+1D00-1DBF,U+1E00-1E9F,U+1EF2-1EFF,U+2020,U+20A0-20AB,U+20AD-20C0,U+2113,U+2C60-2C7F,U+A720-A7FF',
  latin:
    'U+0000-00FF,U+0131,U+0152-0153,U+02BB-02BC,U+02C6,U+02DA,U+02DC,U+0304,U+0308,U+0329,U+2000-206F,U+20AC,U+2122,U+2191,U+2193,U+2212,U+2215,U+FEFF,U+FFFD',
};

export interface FontFace {
  family: string;
  weight: string;
  subset: FontSubset;
  /** file name inside fonts/, e.g. "Kanit-400-thai.woff2" */
  file: string;
  range: string;
}

export function fontFileName(family: string, weight: string, subset: FontSubset): string {
  return `${family.replace(/\s+/g, '')}-${weight}-${subset}.woff2`;
}

/** Every shipped face: family × weight × subset, in catalogue order. */
export function fontFaces(): FontFace[] {
  return FONTS.flatMap((f) =>
    f.weights.flatMap((weight) =>
      f.subsets.map((subset) => ({
        family: f.family,
        weight,
        subset,
        file: fontFileName(f.family, weight, subset),
        range: SUBSET_RANGES[subset],
      })),
    ),
  );
}

export function isKnownFont(family: string): boolean {
  return FONT_NAMES.includes(family);
}

/** The picker's sample text for a family. */
export function fontSample(family: string): string {
  const info = FONTS.find((f) => f.family === family);
  return info?.subsets.includes('lao') ? FONT_SAMPLE + LAO_SAMPLE_TAIL : FONT_SAMPLE;
}

/** A CSS font-family value: the family, then the fallback. */
export function fontStack(family: string): string {
  return `"${family.replace(/["\\]/g, '')}", ${FALLBACK_FONT}`;
}

/** A CSS font shorthand for canvas drawing and measuring. */
export function cssFont(weight: string, size: number, family: string): string {
  return `${weight} ${size}px ${fontStack(family)}`;
}

/** The style sheet declaring every shipped face; `dir` is where the files are served. */
export function fontsCss(dir = 'fonts/'): string {
  return fontFaces()
    .map(
      (f) =>
        `/* ${f.family} ${f.weight} ${f.subset} */\n@font-face {\n  font-family: '${f.family}';\n  font-style: normal;\n` +
        `  font-weight: ${f.weight};\n  font-display: swap;\n  src: url(${dir}${f.file}) format('woff2');\n  unicode-range: ${f.range};\n}\n`,
    )
    .join('\n');
}
