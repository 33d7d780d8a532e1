// A fast PNG encoder for sheet rasters: 8-bit RGBA, every row "Up"-filtered,
// compressed by our own fast deflate (runs and repeated pixels only). The
// picture can be cut into horizontal strips that are compressed independently
// (in workers) and joined: each strip but the last ends with a sync flush, so
// the raw deflate streams simply concatenate, and the Adler-32 sums of the
// strips combine into the one of the whole stream.
import { deflateRaw } from './fastDeflate';

const SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const FILTER_UP = 2;
const ADLER_BASE = 65521;
/** Bytes an Adler-32 sum takes before its sums are reduced: few enough that they stay 32-bit integers. */
const ADLER_RUN = 2048;
/** IDAT chunks are cut at this size so no chunk length nears the 2^31 limit. */
const IDAT_MAX = 1 << 24;
/** The top bit of each byte of a word, and the other seven. */
const HIGH_BITS = 0x80808080 | 0;
const LOW_BITS = 0x7f7f7f7f;

let crcTables: Int32Array[] | null = null;

/** The CRC-32 table, and three more that take a byte 8, 16 and 24 bits further: four bytes a step. */
function tables(): Int32Array[] {
  if (crcTables) return crcTables;
  const t = Array.from({ length: 4 }, () => new Int32Array(256));
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[0][n] = c;
  }
  for (let n = 0; n < 256; n++) for (let k = 1; k < 4; k++) t[k][n] = (t[k - 1][n] >>> 8) ^ t[0][t[k - 1][n] & 0xff];
  crcTables = t;
  return t;
}

/** CRC-32 (as in PNG and zlib) of `bytes`, continuing from `crc`. */
export function crc32(bytes: Uint8Array, crc = 0): number {
  const [t0, t1, t2, t3] = tables();
  const n = bytes.length;
  let c = ~crc;
  let i = 0;
  for (; i + 4 <= n; i += 4) {
    c ^= bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (bytes[i + 3] << 24);
    c = t3[c & 0xff] ^ t2[(c >>> 8) & 0xff] ^ t1[(c >>> 16) & 0xff] ^ t0[c >>> 24];
  }
  for (; i < n; i++) c = t0[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return ~c >>> 0;
}

/** Adler-32 of `bytes`, continuing from `adler`. */
export function adler32(bytes: Uint8Array, adler = 1): number {
  let a = adler & 0xffff;
  let b = adler >>> 16;
  const n = bytes.length;
  for (let i = 0; i < n; ) {
    const end = Math.min(i + ADLER_RUN, n);
    // Four bytes a step: b gains a four times, and the bytes with weights 4, 3, 2, 1.
    for (const end4 = end - ((end - i) & 3); i < end4; i += 4) {
      const x0 = bytes[i];
      const x1 = bytes[i + 1];
      const x2 = bytes[i + 2];
      const x3 = bytes[i + 3];
      b += 4 * a + 4 * x0 + 3 * x1 + 2 * x2 + x3;
      a += x0 + x1 + x2 + x3;
    }
    for (; i < end; i++) {
      a += bytes[i];
      b += a;
    }
    a %= ADLER_BASE;
    b %= ADLER_BASE;
  }
  return ((b << 16) | a) >>> 0;
}

/** The Adler-32 of A followed by B, from the sums of A and B and B's length. */
export function adler32Combine(adlerA: number, adlerB: number, lengthB: number): number {
  const rem = lengthB % ADLER_BASE;
  const a = ((adlerA & 0xffff) + (adlerB & 0xffff) + ADLER_BASE - 1) % ADLER_BASE;
  const b = ((rem * (adlerA & 0xffff)) % ADLER_BASE + (adlerA >>> 16) + (adlerB >>> 16) + ADLER_BASE - rem) % ADLER_BASE;
  return ((b << 16) | a) >>> 0;
}

/**
 * Filters RGBA rows for PNG: each output row is the filter byte "Up" followed
 * by the row minus the row above. With `firstIsPrior` the first row of `rgba`
 * is only the row above the strip (it is not output); otherwise the strip
 * starts the picture and its first row has nothing above it.
 */
export function filterRows(rgba: Uint8Array, width: number, firstIsPrior: boolean): Uint8Array {
  const stride = width * 4;
  const skip = firstIsPrior ? 1 : 0;
  const rows = rgba.length / stride - skip;
  if (!Number.isInteger(rows) || rows < 0) throw new RangeError('pixel data is not whole rows');
  const out = new Uint8Array(rows * (stride + 1));
  // A pixel at a time: four bytes subtracted at once, none borrowing from the
  // next, into a row of words that is then copied whole. Signed words and
  // `| 0` keep every value a 32-bit integer, out of floating point.
  const aligned = rgba.byteOffset % 4 === 0 ? rgba : rgba.slice();
  const pixels = new Int32Array(aligned.buffer, aligned.byteOffset, aligned.length >>> 2);
  const row = new Int32Array(width);
  const rowBytes = new Uint8Array(row.buffer);
  for (let y = 0; y < rows; y++) {
    const src = (y + skip) * width;
    const dst = y * (stride + 1);
    out[dst] = FILTER_UP;
    if (src === 0) {
      out.set(aligned.subarray(0, stride), dst + 1);
      continue;
    }
    for (let x = 0, p = src; x < width; x++, p++) {
      const cur = pixels[p];
      const up = pixels[p - width];
      row[x] = (((cur | HIGH_BITS) - (up & LOW_BITS)) | 0) ^ ((cur ^ ~up) & HIGH_BITS);
    }
    out.set(rowBytes, dst + 1);
  }
  return out;
}

/**
 * One strip's share of the zlib stream: its raw deflate bytes, already framed
 * as IDAT chunks (so the workers also take the CRCs), and the Adler-32 and
 * length of its filtered data.
 */
export interface PngStrip {
  idat: Uint8Array;
  adler: number;
  length: number;
}

/** The parts one after another in one array. */
export function concat(parts: Uint8Array[]): Uint8Array {
  if (parts.length === 1) return parts[0];
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

/** `data` as chunks of `type`, cut so that no chunk is longer than IDAT_MAX (one chunk when empty). */
function chunks(type: string, data: Uint8Array): Uint8Array {
  const count = Math.max(1, Math.ceil(data.length / IDAT_MAX));
  const out = new Uint8Array(data.length + 12 * count);
  const view = new DataView(out.buffer);
  const name = Uint8Array.from(type, (ch) => ch.charCodeAt(0));
  let at = 0;
  for (let k = 0; k < count; k++) {
    const piece = data.subarray(k * IDAT_MAX, (k + 1) * IDAT_MAX);
    view.setUint32(at, piece.length);
    out.set(name, at + 4);
    out.set(piece, at + 8);
    view.setUint32(at + 8 + piece.length, crc32(piece, crc32(name)));
    at += 12 + piece.length;
  }
  return out;
}

/**
 * Encodes whole RGBA rows (see filterRows for `firstIsPrior`). Only the strip
 * at the bottom of the picture is `last`: it closes the deflate stream.
 */
export function encodeStrip(rgba: Uint8Array, width: number, firstIsPrior: boolean, last: boolean): PngStrip {
  const filtered = filterRows(rgba, width, firstIsPrior);
  return { idat: chunks('IDAT', deflateRaw(filtered, last)), adler: adler32(filtered), length: filtered.length };
}

/**
 * The PNG file of a `width` × `height` RGBA picture from its strips, top to
 * bottom, as parts to be joined (a Blob takes them without another copy).
 * IDAT chunks may split the zlib stream anywhere: its 2-byte header and
 * 4-byte Adler-32 trailer get chunks of their own around the strips'.
 */
export function pngParts(width: number, height: number, strips: PngStrip[]): Uint8Array[] {
  if (!(width > 0 && height > 0) || !Number.isInteger(width) || !Number.isInteger(height)) {
    throw new RangeError(`no PNG of ${width} × ${height} pixels`);
  }
  const header = new Uint8Array(13);
  const hv = new DataView(header.buffer);
  hv.setUint32(0, width);
  hv.setUint32(4, height);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  let adler = 1;
  let length = 0;
  for (const s of strips) {
    adler = adler32Combine(adler, s.adler, s.length);
    length += s.length;
  }
  if (length !== height * (width * 4 + 1)) throw new RangeError('the strips do not cover the picture');
  const trailer = new Uint8Array(4);
  new DataView(trailer.buffer).setUint32(0, adler);
  return [
    new Uint8Array(SIGNATURE),
    chunks('IHDR', header),
    // The canvas holds sRGB colours, as the platform's own encoder declares.
    chunks('sRGB', new Uint8Array([0])),
    // zlib header for a 32 KiB window and fast compression; its check bits make it a multiple of 31.
    chunks('IDAT', new Uint8Array([0x78, 0x01])),
    ...strips.map((s) => s.idat),
    chunks('IDAT', trailer),
    chunks('IEND', new Uint8Array(0)),
  ];
}

/** Joins the strips, top to bottom, into the PNG file of a `width` × `height` RGBA picture. */
export function assemblePng(width: number, height: number, strips: PngStrip[]): Uint8Array {
  return concat(pngParts(width, height, strips));
}

/** The PNG file of an RGBA picture (4 bytes a pixel, rows top to bottom), on the calling thread. */
export function encodePng(rgba: Uint8Array, width: number, height: number): Uint8Array {
  if (rgba.length !== width * height * 4) throw new RangeError('pixel data does not match the size');
  return assemblePng(width, height, [encodeStrip(rgba, width, false, true)]);
}
