// A raster cut into horizontal strips of whole RGBA rows, the unit the PNG
// workers encode; each strip below the top also carries the row above it.

export interface RasterStrip {
  pixels: ArrayBuffer;
  /** the first row is only the row above the strip (for the Up filter) */
  firstIsPrior: boolean;
  last: boolean;
}

/** A raster as strips, in order from the top. */
export interface StripRaster {
  width: number;
  height: number;
  strips: RasterStrip[];
}

/** The row ranges of `count` strips of a raster `height` rows high; `top` is where a strip's pixels start. */
export function stripRows(height: number, count: number): Array<{ top: number; y0: number; y1: number }> {
  const n = Math.max(1, Math.min(count, height));
  return Array.from({ length: n }, (_, i) => {
    const y0 = Math.floor((height * i) / n);
    const y1 = Math.floor((height * (i + 1)) / n);
    return { top: y0 > 0 ? y0 - 1 : 0, y0, y1 };
  });
}

interface PixelReader {
  getImageData(x: number, y: number, w: number, h: number): ImageData;
}

/**
 * Reads a context's pixels as `count` strips; `between` runs before each read
 * (the page's thread uses it to take turns with the page).
 */
export async function readStrips(
  ctx: PixelReader, width: number, height: number, count: number, between?: () => Promise<void>,
): Promise<StripRaster> {
  const rows = stripRows(height, count);
  const strips: RasterStrip[] = [];
  for (let i = 0; i < rows.length; i++) {
    if (between) await between();
    const { top, y0, y1 } = rows[i];
    const pixels = ctx.getImageData(0, top, width, y1 - top).data.buffer as ArrayBuffer;
    strips.push({ pixels, firstIsPrior: y0 > 0, last: i === rows.length - 1 });
  }
  return { width, height, strips };
}
