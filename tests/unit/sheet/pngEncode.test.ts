import { crc32 as zlibCrc32, inflateSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { adler32, adler32Combine, assemblePng, crc32, encodePng, encodeStrip } from '../../../src/sheet/encode/pngEncode';

interface Decoded {
  width: number;
  height: number;
  header: number[];
  types: string[];
  rgba: Uint8Array;
}

/** A small PNG reader: checks the signature and every chunk's CRC, inflates (which checks Adler-32) and undoes the filters. */
function decodePng(png: Uint8Array): Decoded {
  const buf = Buffer.from(png);
  expect([...buf.subarray(0, 8)]).toEqual([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  const types: string[] = [];
  const idat: Buffer[] = [];
  let header: Buffer | null = null;
  for (let p = 8; p < buf.length; ) {
    const len = buf.readUInt32BE(p);
    const type = buf.toString('latin1', p + 4, p + 8);
    expect(buf.readUInt32BE(p + 8 + len), `CRC of ${type}`).toBe(zlibCrc32(buf.subarray(p + 4, p + 8 + len)));
    types.push(type);
    if (type === 'IHDR') header = buf.subarray(p + 8, p + 8 + len);
    if (type === 'IDAT') idat.push(buf.subarray(p + 8, p + 8 + len));
    p += 12 + len;
  }
  if (!header) throw new Error('no IHDR');
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  const stride = width * 4;
  const data = inflateSync(Buffer.concat(idat));
  expect(data.length).toBe(height * (stride + 1));
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) {
    const filter = data[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const left = x >= 4 ? rgba[y * stride + x - 4] : 0;
      const up = y > 0 ? rgba[(y - 1) * stride + x] : 0;
      const v = data[y * (stride + 1) + 1 + x];
      rgba[y * stride + x] = filter === 0 ? v : filter === 1 ? v + left : filter === 2 ? v + up : NaN;
    }
  }
  return { width, height, header: [...header.subarray(8)], types, rgba };
}

function randomPixels(width: number, height: number, seed: number): Uint8Array {
  const out = new Uint8Array(width * height * 4);
  let s = seed;
  for (let i = 0; i < out.length; i++) {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    out[i] = s >>> 24;
  }
  return out;
}

describe('PNG encoding', () => {
  it.each([
    [1, 1],
    [3, 5],
    [7, 2],
    [64, 33],
  ])('round-trips %i × %i random RGBA pixels, transparent ones included', (width, height) => {
    const pixels = randomPixels(width, height, width * 31 + height);
    pixels.fill(0, 0, 4); // one fully transparent pixel
    const png = decodePng(encodePng(pixels, width, height));
    expect([png.width, png.height]).toEqual([width, height]);
    // 8 bits, RGBA, deflate, standard filters, no interlace
    expect(png.header).toEqual([8, 6, 0, 0, 0]);
    expect(png.types[0]).toBe('IHDR');
    expect(png.types.at(-1)).toBe('IEND');
    expect(png.rgba).toEqual(pixels);
  });

  it('compresses a flat picture to a small file', () => {
    const pixels = new Uint8Array(300 * 200 * 4).fill(200);
    const png = encodePng(pixels, 300, 200);
    expect(png.length).toBeLessThan(1000);
    expect(Buffer.from(decodePng(png).rgba).equals(Buffer.from(pixels))).toBe(true);
  });

  it('joins strips encoded apart into the same picture', () => {
    const [width, height] = [9, 10];
    const pixels = randomPixels(width, height, 7);
    const row = width * 4;
    // rows 0-3, 4-4 and 5-9; a strip below the top carries the row above it
    const strips = [
      encodeStrip(pixels.subarray(0, 4 * row), width, false, false),
      encodeStrip(pixels.subarray(3 * row, 5 * row), width, true, false),
      encodeStrip(pixels.subarray(4 * row), width, true, true),
    ];
    expect(decodePng(assemblePng(width, height, strips)).rgba).toEqual(pixels);
  });

  it('joins strips whatever bit the deflate stream stopped at before the cut', () => {
    // every row a cut: the strips end at all eight bit offsets of a byte
    const [width, height] = [5, 40];
    const pixels = randomPixels(width, height, 11).map((v, i) => (i % 7 === 0 ? v : v & 0x0f));
    const row = width * 4;
    for (let cut = 1; cut < height; cut++) {
      const strips = [
        encodeStrip(pixels.subarray(0, cut * row), width, false, false),
        encodeStrip(pixels.subarray((cut - 1) * row), width, true, true),
      ];
      expect(decodePng(assemblePng(width, height, strips)).rgba, `cut at row ${cut}`).toEqual(pixels);
    }
  });

  it('encodes pixels that do not start on a 4-byte boundary of their buffer the same', () => {
    const [width, height] = [6, 4];
    const pixels = randomPixels(width, height, 13);
    const shifted = new Uint8Array(pixels.length + 1).subarray(1);
    shifted.set(pixels);
    expect(encodePng(shifted, width, height)).toEqual(encodePng(pixels, width, height));
    expect(decodePng(encodePng(shifted, width, height)).rgba).toEqual(pixels);
  });

  it('refuses pixel data of the wrong size, an empty picture, and strips that miss rows', () => {
    expect(() => encodePng(new Uint8Array(15), 2, 2)).toThrow(RangeError);
    expect(() => encodePng(new Uint8Array(0), 0, 0)).toThrow(RangeError);
    const strip = encodeStrip(new Uint8Array(8), 2, false, true);
    expect(() => assemblePng(2, 2, [strip])).toThrow(RangeError);
  });
});

describe('checksums', () => {
  const bytes = randomPixels(3000, 1, 3); // 12 000 bytes: longer than one Adler run

  it('CRC-32 matches zlib, also when continued', () => {
    expect(crc32(bytes)).toBe(zlibCrc32(Buffer.from(bytes)));
    expect(crc32(bytes.subarray(5000), crc32(bytes.subarray(0, 5000)))).toBe(zlibCrc32(Buffer.from(bytes)));
  });

  it.each([0, 1, 5552, 11_999, 12_000])('Adler-32 of two parts split at %i combines to the whole', (at) => {
    const whole = adler32(bytes);
    expect(adler32(bytes.subarray(at), adler32(bytes.subarray(0, at)))).toBe(whole);
    expect(adler32Combine(adler32(bytes.subarray(0, at)), adler32(bytes.subarray(at)), bytes.length - at)).toBe(whole);
  });

  it('Adler-32 matches a byte-by-byte reference on all-0xff data, where the sums grow fastest', () => {
    const data = new Uint8Array(100_000).fill(0xff);
    let a = 1;
    let b = 0;
    for (const v of data) {
      a = (a + v) % 65521;
      b = (b + a) % 65521;
    }
    expect(adler32(data)).toBe(((b << 16) | a) >>> 0);
  });
});
