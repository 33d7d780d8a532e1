// Worker thread of the PNG encoder: encodes one strip of rows at a time and
// sends its IDAT chunks back without copying them.
import { encodeStrip } from './pngEncode';

/** One strip of a raster: whole RGBA rows, the first being only the row above when `firstIsPrior`. */
export interface StripRequest {
  id: number;
  pixels: ArrayBuffer;
  width: number;
  firstIsPrior: boolean;
  last: boolean;
}

interface WorkerScope {
  onmessage: ((e: MessageEvent<StripRequest>) => void) | null;
  postMessage(message: unknown, options?: { transfer?: Transferable[] }): void;
}

const scope = self as unknown as WorkerScope;

scope.onmessage = (e) => {
  const { id, pixels, width, firstIsPrior, last } = e.data;
  try {
    const strip = encodeStrip(new Uint8Array(pixels), width, firstIsPrior, last);
    scope.postMessage({ id, strip }, { transfer: [strip.idat.buffer] });
  } catch (err) {
    scope.postMessage({ id, error: String(err) });
  }
};
