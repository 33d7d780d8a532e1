import { constants, inflateRawSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { codeLengths, deflateRaw } from '../../../src/sheet/encode/fastDeflate';
import { filterRows } from '../../../src/sheet/encode/pngEncode';

function random(length: number, seed: number, mask = 0xff): Uint8Array {
  const out = new Uint8Array(length);
  let s = seed;
  for (let i = 0; i < length; i++) {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    out[i] = (s >>> 24) & mask;
  }
  return out;
}

/** Runs of every length from 1 to 300 of changing byte values, then the same pixels repeated. */
function runs(): Uint8Array {
  const parts: number[] = [];
  for (let len = 1; len <= 300; len++) for (let k = 0; k < len; k++) parts.push(len % 7);
  for (let len = 1; len <= 120; len++) for (let k = 0; k < len; k++) parts.push(10 + (len % 3), 20, 30, 0);
  return Uint8Array.from(parts);
}

/** An "Up"-filtered sheet-like raster: a vertical gradient, a noisy photo area and flat boxes with hard edges. */
function sheetRows(width: number, height: number): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  const noise = random(rgba.length, 5, 0x0f);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      const photo = x > width / 2 && y < height / 2;
      const box = x % 40 < 25 && y % 30 < 12;
      rgba[i] = box ? 255 : (y >> 2) + (photo ? noise[i] : 0);
      rgba[i + 1] = box ? 215 : 40 + (photo ? noise[i + 1] : 0);
      rgba[i + 2] = box ? 0 : 90 + (x >> 3);
      rgba[i + 3] = 255;
    }
  }
  return filterRows(rgba, width, false);
}

const inflate = (bytes: Uint8Array, flushed: boolean): Buffer =>
  inflateRawSync(bytes, flushed ? { finishFlush: constants.Z_SYNC_FLUSH } : {});

const cases: [string, Uint8Array][] = [
  ['nothing', new Uint8Array(0)],
  ['one byte', new Uint8Array([42])],
  ['seven bytes', Uint8Array.from([1, 1, 1, 1, 1, 1, 1])],
  ['odd-sized random bytes over several blocks', random(200_001, 1)],
  ['zeros over several blocks', new Uint8Array(300_003)],
  ['runs and repeated pixels', runs()],
  ['low-entropy bytes', random(150_000, 9, 0x03)],
  ['sheet-like filtered rows', sheetRows(301, 157)],
];

describe('fast deflate', () => {
  it.each(cases)('%s: a closing stream inflates back exactly', (_, data) => {
    expect(inflate(deflateRaw(data, true), false).equals(data)).toBe(true);
  });

  it.each(cases)('%s: an open stream ends with a sync flush and inflates back exactly', (_, data) => {
    const out = deflateRaw(data, false);
    expect([...out.subarray(-4)]).toEqual([0, 0, 0xff, 0xff]);
    expect(inflate(out, true).equals(data)).toBe(true);
  });

  it('strips compressed apart join into one stream, an empty strip included', () => {
    const data = sheetRows(211, 90);
    const cuts = [0, 1, 4097, 4097, 30_000, 65_536 + 3, data.length];
    const parts = cuts.slice(1).map((end, k) => deflateRaw(data.subarray(cuts[k], end), k === cuts.length - 2));
    const joined = Buffer.concat(parts);
    expect(inflate(joined, false).equals(data)).toBe(true);
  });

  it('compresses flat and sheet-like data well, and never grows random data by more than a few bytes a block', () => {
    expect(deflateRaw(new Uint8Array(1_000_000), true).length).toBeLessThan(2_000);
    const sheet = sheetRows(301, 157);
    expect(deflateRaw(sheet, true).length).toBeLessThan(sheet.length / 3);
    const noise = random(300_000, 3);
    expect(deflateRaw(noise, true).length).toBeLessThan(noise.length + 100);
  });
});

describe('Huffman code lengths', () => {
  const kraft = (lengths: Uint8Array) => lengths.reduce((sum, len) => sum + (len ? 2 ** -len : 0), 0);

  it.each([
    ['Fibonacci frequencies, whose optimal code is deeper than the limit', 30, 15],
    ['Fibonacci frequencies for the code-length code', 19, 7],
  ])('%s stay within %i symbols × %i bits and form a complete code', (_, count, limit) => {
    const freq = new Uint32Array(count);
    for (let s = 0; s < count; s++) freq[s] = s < 2 ? 1 : freq[s - 1] + freq[s - 2];
    const lengths = new Uint8Array(count);
    codeLengths(freq, count, limit, lengths);
    expect(Math.max(...lengths)).toBe(limit);
    expect(Math.min(...lengths)).toBeGreaterThan(0);
    expect(kraft(lengths)).toBe(1);
    // more frequent symbols never get longer codes
    for (let s = 1; s < count; s++) expect(lengths[s]).toBeLessThanOrEqual(lengths[s - 1]);
  });

  it.each([
    ['no symbol used', []],
    ['one symbol used', [7]],
  ])('%s still gives a complete code of two symbols', (_, used) => {
    const freq = new Uint32Array(30);
    for (const s of used) freq[s] = 5;
    const lengths = new Uint8Array(30);
    codeLengths(freq, 30, 15, lengths);
    expect([...lengths].filter((len) => len > 0)).toEqual([1, 1]);
    for (const s of used) expect(lengths[s]).toBe(1);
  });
});
