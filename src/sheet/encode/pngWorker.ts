// Worker thread of the PNG encoder: encodes one strip of rows at a time and
// sends its IDAT chunks back without copying them. It also joins the parts of
// a finished file and posts files to the program's own address, so that the
// copying of whole files into new memory happens here and not on the page's thread.
import { concat, encodeStrip } from './pngEncode';

/** One strip of a raster: whole RGBA rows, the first being only the row above when `firstIsPrior`. */
export interface StripRequest {
  kind?: 'strip';
  id: number;
  pixels: ArrayBuffer;
  width: number;
  firstIsPrior: boolean;
  last: boolean;
}

/** Bytes to post to an address of the page's own origin; answered with the status and the answer's text. */
export interface PostRequest {
  kind: 'post';
  id: number;
  url: string;
  headers: Record<string, string>;
  body: ArrayBuffer;
}

/** Parts of a file to be joined into one array, handed back without copying. */
export interface JoinRequest {
  kind: 'join';
  id: number;
  parts: ArrayBuffer[];
}

export type WorkerAnswer =
  | { id: number; strip: { idat: Uint8Array; adler: number; length: number } }
  | { id: number; status: number; text: string }
  | { id: number; joined: ArrayBuffer }
  | { id: number; error: string };

interface WorkerScope {
  onmessage: ((e: MessageEvent<StripRequest | PostRequest | JoinRequest>) => void) | null;
  postMessage(message: WorkerAnswer, options?: { transfer?: Transferable[] }): void;
}

const scope = self as unknown as WorkerScope;

async function post(req: PostRequest): Promise<void> {
  try {
    const res = await fetch(req.url, { method: 'POST', headers: req.headers, body: req.body });
    scope.postMessage({ id: req.id, status: res.status, text: await res.text() });
  } catch (err) {
    scope.postMessage({ id: req.id, error: String(err) });
  }
}

scope.onmessage = (e) => {
  const req = e.data;
  if (req.kind === 'post') {
    void post(req);
    return;
  }
  if (req.kind === 'join') {
    const joined = concat(req.parts.map((p) => new Uint8Array(p)));
    const buffer = joined.buffer as ArrayBuffer;
    scope.postMessage({ id: req.id, joined: buffer }, { transfer: [buffer] });
    return;
  }
  const { id, pixels, width, firstIsPrior, last } = req;
  try {
    const strip = encodeStrip(new Uint8Array(pixels), width, firstIsPrior, last);
    scope.postMessage({ id, strip }, { transfer: [strip.idat.buffer] });
  } catch (err) {
    scope.postMessage({ id, error: String(err) });
  }
};
