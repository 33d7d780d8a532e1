// Checks the files the asset generator writes for the pages: the font faces, and
// the picture data scripts with the globals the pages read.
import { beforeAll, describe, expect, it } from 'vitest';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { runInNewContext } from 'node:vm';
import { fontFaces, fontsCss } from '../../../src/sheet/catalog/fonts';
import { ANIMAL_KEYS, ANIMAL_NUMS } from '../../../src/sheet/catalog/animals';
import { FLAG_CODES } from '../../../src/sheet/catalog/flags';

const root = resolve(__dirname, '../../..');
const gen = join(root, 'build/gen');

/** Runs a generated data script and returns the globals it assigned. */
function globalsOf(file: string): Record<string, unknown> {
  const window: Record<string, unknown> = {};
  runInNewContext(readFileSync(join(gen, file), 'utf8'), { window });
  return window;
}

const bytesOf = (url: string): Buffer => Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');

/** Width and height of a PNG from its header. */
function pngSize(b: Buffer): [number, number] {
  expect(b.subarray(0, 8).toString('hex')).toBe('89504e470d0a1a0a');
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

/** Width, height and alpha flag of an extended WebP (what cwebp writes for pictures with transparency). */
function webpInfo(b: Buffer): { w: number; h: number; alpha: boolean } {
  expect(b.toString('latin1', 0, 4)).toBe('RIFF');
  expect(b.toString('latin1', 8, 16)).toBe('WEBPVP8X');
  return { alpha: (b[20] & 0x10) !== 0, w: b.readUIntLE(24, 3) + 1, h: b.readUIntLE(27, 3) + 1 };
}

/** Width and height of a JPEG from its start-of-frame segment. */
function jpegSize(b: Buffer): [number, number] {
  expect(b.readUInt16BE(0)).toBe(0xffd8);
  let i = 2;
  while (i < b.length) {
    const marker = b.readUInt16BE(i);
    const len = b.readUInt16BE(i + 2);
    if (marker >= 0xffc0 && marker <= 0xffc3) return [b.readUInt16BE(i + 7), b.readUInt16BE(i + 5)];
    i += 2 + len;
  }
  throw new Error('no frame header');
}

beforeAll(() => {
  // Incremental: quick when build/gen is already up to date.
  execFileSync(process.execPath, [join(root, 'scripts/gen-assets.mjs')], { cwd: root, stdio: 'pipe' });
}, 180_000);

describe('generated fonts', () => {
  it('writes exactly the 162 catalogue faces as WOFF2 files', () => {
    const files = readdirSync(join(gen, 'fonts')).sort();
    expect(files).toEqual(fontFaces().map((f) => f.file).sort());
    for (const f of files) {
      const b = readFileSync(join(gen, 'fonts', f));
      expect(b.toString('latin1', 0, 4), f).toBe('wOF2');
    }
  });

  it('writes fonts.css naming the files next to it', () => {
    expect(readFileSync(join(gen, 'fonts.css'), 'utf8')).toBe(fontsCss('fonts/'));
  });
});

describe('generated picture data', () => {
  it('animals.js carries the table and a 300 × 300 WebP with transparency per animal', () => {
    const g = globalsOf('animals.js');
    expect(g.ANIMAL_KEYS).toEqual([...ANIMAL_KEYS]);
    expect(g.ANIMAL_NUMS).toEqual(ANIMAL_NUMS);
    const img = g.ANIMAL_IMG as Record<string, string>;
    expect(Object.keys(img)).toEqual([...ANIMAL_KEYS]);
    const seen = new Set<string>();
    for (const name of ANIMAL_KEYS) {
      expect(img[name].startsWith('data:image/webp;base64,'), name).toBe(true);
      expect(webpInfo(bytesOf(img[name])), name).toEqual({ w: 300, h: 300, alpha: true });
      seen.add(img[name]);
    }
    expect(seen.size).toBe(40); // no two animals share a picture
  });

  it('flags.js carries the sixteen 4:3 SVG flags', () => {
    const flags = globalsOf('flags.js').FLAGS as Record<string, string>;
    expect(Object.keys(flags)).toEqual([...FLAG_CODES]);
    for (const code of FLAG_CODES) {
      expect(flags[code].startsWith('data:image/svg+xml;base64,')).toBe(true);
      const svg = bytesOf(flags[code]).toString('utf8');
      expect(svg).toMatch(/^<svg[^>]*xmlns="http:\/\/www\.w3\.org\/2000\/svg"/);
      expect(svg).toMatch(/viewBox="0 0 640 480"/);
    }
  });

  it('logo.js carries a square PNG logo', () => {
    const logo = globalsOf('logo.js').LOGO as string;
    expect(logo.startsWith('data:image/png;base64,')).toBe(true);
    const [w, h] = pngSize(bytesOf(logo));
    expect(w).toBe(h);
  });

  it('bg.js carries a 1000 × 1000 JPEG background', () => {
    const bg = globalsOf('bg.js').DEFAULT_BG as string;
    expect(bg.startsWith('data:image/jpeg;base64,')).toBe(true);
    expect(jpegSize(bytesOf(bg))).toEqual([1000, 1000]);
  });

  it('writes the application icons at 128 and 256 pixels', () => {
    expect(pngSize(readFileSync(join(gen, 'icons/128x128.png')))).toEqual([128, 128]);
    expect(pngSize(readFileSync(join(gen, 'icons/128x128@2x.png')))).toEqual([256, 256]);
  });

  it('skips work when the outputs are up to date', () => {
    const before = statSync(join(gen, 'animals.js')).mtimeMs;
    const out = execFileSync(process.execPath, [join(root, 'scripts/gen-assets.mjs')], { cwd: root }).toString();
    expect(out).toBe('');
    expect(statSync(join(gen, 'animals.js')).mtimeMs).toBe(before);
  });
});
