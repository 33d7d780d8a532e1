import { inflateSync } from 'node:zlib';
import { describe, expect, it, vi } from 'vitest';
import { assemblePng, encodePng, encodeStrip } from '../../../src/sheet/encode/pngEncode';
import { readStrips } from '../../../src/sheet/encode/strips';

/** A context over fixed RGBA pixels that hands out copies of whole rows, as getImageData does. */
function fakeContext(pixels: Uint8Array, width: number) {
  const reads: Array<[number, number]> = [];
  return {
    reads,
    getImageData(x: number, y: number, w: number, h: number) {
      expect([x, w]).toEqual([0, width]);
      reads.push([y, h]);
      return { data: pixels.slice(y * width * 4, (y + h) * width * 4) } as unknown as ImageData;
    },
  };
}

/** The inflated, filtered rows of a PNG: equal for two PNGs exactly when they hold the same pixels. */
function rows(png: Uint8Array): Buffer {
  const buf = Buffer.from(png);
  const idat: Buffer[] = [];
  for (let p = 8; p < buf.length; p += 12 + buf.readUInt32BE(p)) {
    if (buf.toString('latin1', p + 4, p + 8) === 'IDAT') idat.push(buf.subarray(p + 8, p + 8 + buf.readUInt32BE(p)));
  }
  return inflateSync(Buffer.concat(idat));
}

describe('a raster read as strips', () => {
  const [width, height] = [6, 11];
  const pixels = Uint8Array.from({ length: width * height * 4 }, (_, i) => (i * 37 + (i >> 5)) & 0xff);

  it.each([1, 2, 3, 4, 11, 40])('in %i strips encodes to the same picture as the whole', async (count) => {
    const ctx = fakeContext(pixels, width);
    const raster = await readStrips(ctx, width, height, count);
    expect(raster.strips.length).toBe(Math.min(count, height));
    expect(raster.strips.map((s) => s.last)).toEqual(raster.strips.map((_, i) => i === raster.strips.length - 1));
    const encoded = raster.strips.map((s) => encodeStrip(new Uint8Array(s.pixels), width, s.firstIsPrior, s.last));
    expect(rows(assemblePng(width, height, encoded)).equals(rows(encodePng(pixels, width, height)))).toBe(true);
  });

  it('gives the page its turn before every read', async () => {
    const ctx = fakeContext(pixels, width);
    const events: string[] = [];
    const between = vi.fn(async () => void events.push('turn'));
    const reading = ctx.getImageData.bind(ctx);
    ctx.getImageData = (...a) => (events.push('read'), reading(...a));
    await readStrips(ctx, width, height, 3, between);
    expect(events).toEqual(['turn', 'read', 'turn', 'read', 'turn', 'read']);
  });
});
