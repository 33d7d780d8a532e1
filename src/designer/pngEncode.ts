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
/** Bytes an Adler-32 sum may take before its sums must be reduced (zlib's NMAX). */
const ADLER_RUN = 5552;
/** IDAT chunks are cut at this size so no chunk length nears the 2^31 limit. */
const IDAT_MAX = 1 << 24;

let crcTable: Int32Array | null = null;

function table(): Int32Array {
  if (crcTable) return crcTable;
  crcTable = new Int32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crcTable[n] = c;
  }
  return crcTable;
}

/** CRC-32 (as in PNG and zlib) of `bytes`, continuing from `crc`. */
export function crc32(bytes: Uint8Array, crc = 0): number {
  const t = table();
  let c = ~crc;
  for (let i = 0; i < bytes.length; i++) c = t[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return ~c >>> 0;
}

/** Adler-32 of `bytes`, continuing from `adler`. */
export function adler32(bytes: Uint8Array, adler = 1): number {
  let a = adler & 0xffff;
  let b = adler >>> 16;
  for (let i = 0; i < bytes.length; ) {
    const end = Math.min(i + ADLER_RUN, bytes.length);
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
  for (let y = 0; y < rows; y++) {
    const src = (y + skip) * stride;
    const dst = y * (stride + 1);
    out[dst] = FILTER_UP;
    if (src === 0) {
      out.set(rgba.subarray(0, stride), dst + 1);
      continue;
    }
    for (let x = 0; x < stride; x++) out[dst + 1 + x] = rgba[src + x] - rgba[src - stride + x];
  }
  return out;
}

/** One strip's share of the zlib stream: raw deflate bytes, and the Adler-32 and length of its filtered data. */
export interface PngStrip {
  deflated: Uint8Array;
  adler: number;
  length: number;
}

function concat(parts: Uint8Array[]): Uint8Array {
  if (parts.length === 1) return parts[0];
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

/**
 * Encodes whole RGBA rows (see filterRows for `firstIsPrior`). Only the strip
 * at the bottom of the picture is `last`: it closes the deflate stream.
 */
export function encodeStrip(rgba: Uint8Array, width: number, firstIsPrior: boolean, last: boolean): PngStrip {
  const filtered = filterRows(rgba, width, firstIsPrior);
  return { deflated: deflateRaw(filtered, last), adler: adler32(filtered), length: filtered.length };
}

function chunk(type: string, data: Uint8Array): Uint8Array {
  const out = new Uint8Array(12 + data.length);
  const view = new DataView(out.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; i++) out[4 + i] = type.charCodeAt(i);
  out.set(data, 8);
  view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
  return out;
}

/** Joins the strips, top to bottom, into the PNG file of a `width` × `height` RGBA picture. */
export function assemblePng(width: number, height: number, strips: PngStrip[]): Uint8Array {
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
  // zlib header for a 32 KiB window and fast compression; its check bits make it a multiple of 31.
  const zlib = concat([new Uint8Array([0x78, 0x01]), ...strips.map((s) => s.deflated), trailer]);
  const idats: Uint8Array[] = [];
  for (let at = 0; at < zlib.length; at += IDAT_MAX) idats.push(chunk('IDAT', zlib.subarray(at, at + IDAT_MAX)));
  return concat([
    new Uint8Array(SIGNATURE),
    chunk('IHDR', header),
    // The canvas holds sRGB colours, as the platform's own encoder declares.
    chunk('sRGB', new Uint8Array([0])),
    ...idats,
    chunk('IEND', new Uint8Array(0)),
  ]);
}

/** The PNG file of an RGBA picture (4 bytes a pixel, rows top to bottom), on the calling thread. */
export function encodePng(rgba: Uint8Array, width: number, height: number): Uint8Array {
  if (rgba.length !== width * height * 4) throw new RangeError('pixel data does not match the size');
  return assemblePng(width, height, [encodeStrip(rgba, width, false, true)]);
}
