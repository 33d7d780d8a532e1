// PNG of a canvas, encoded in worker threads: the interface stays responsive,
// and the strips of the raster are deflated on two threads at once. The platform's
// own encoder is several times slower on sheet rasters. The same workers join a
// file's parts and post finished files, so that no whole file is copied on the
// page's thread.
import { concat, pngParts, type PngStrip } from './pngEncode';
import type { JoinRequest, PostRequest, StripRequest, WorkerAnswer } from './pngWorker';
import { yieldToPage } from '../render/yieldToPage';
import { idleStop } from '../idleStop';
import { workerUrl } from '../workerUrl';
import { readStrips, type RasterStrip, type StripRaster } from './strips';

/** The worker bundle, built next to the main script. */
const WORKER_FILE = 'pngWorker.js';
/**
 * Two workers: the web view reports more cores than a small machine has, and on
 * two cores more encoders (with the render worker beside them) only crowd out
 * the page's thread and each compile the encoder again.
 */
const MAX_WORKERS = 2;
/** A strip that takes longer than this is given up, and the caller falls back. */
const STRIP_TIMEOUT_MS = 30_000;

interface Pending {
  resolve(answer: WorkerAnswer): void;
  reject(err: Error): void;
}

let workers: Worker[] | null = null;
let unavailable = false;
let nextId = 1;
/** Joins and posts go to the workers in turn. */
let nextPoster = 0;
const pending = new Map<number, Pending>();

// The workers' memory goes back to the system between exports and batches.
const idle = idleStop(() => {
  if (pending.size > 0) return;
  for (const w of workers ?? []) w.terminate();
  workers = null;
});

/** Drops the workers and fails every strip in progress; later encodings use the platform. */
function giveUp(err: Error): void {
  unavailable = true;
  for (const w of workers ?? []) w.terminate();
  workers = null;
  const waiting = [...pending.values()];
  pending.clear();
  for (const p of waiting) p.reject(err);
}

function spawn(): Worker {
  const w = new Worker(workerUrl(WORKER_FILE));
  w.onmessage = (e: MessageEvent<WorkerAnswer>) => {
    const p = pending.get(e.data.id);
    if (!p) return;
    pending.delete(e.data.id);
    if ('error' in e.data) p.reject(new Error(e.data.error || 'PNG worker failed'));
    else p.resolve(e.data);
    if (pending.size === 0) idle.rest();
  };
  // A worker that cannot load or crashes is not retried.
  w.onerror = (e) => {
    e.preventDefault();
    giveUp(new Error(`PNG worker: ${e.message || 'failed'}`));
  };
  w.onmessageerror = () => giveUp(new Error('PNG worker: unreadable message'));
  return w;
}

function pool(): Worker[] | null {
  if (unavailable || typeof Worker !== 'function' || typeof document === 'undefined') return null;
  idle.busy();
  if (!workers) {
    const count = Math.max(1, Math.min(MAX_WORKERS, navigator.hardwareConcurrency || 2));
    try {
      workers = Array.from({ length: count }, spawn);
    } catch {
      giveUp(new Error('PNG worker: cannot start'));
      return null;
    }
  }
  return workers;
}

/** Hands a job to a worker (its buffers moved, not copied) and waits for the answer. */
function ask(worker: Worker, job: Omit<StripRequest, 'id'> | Omit<PostRequest, 'id'> | Omit<JoinRequest, 'id'>, buffers: ArrayBuffer[], timeoutMs: number): Promise<WorkerAnswer> {
  const id = nextId++;
  return new Promise<WorkerAnswer>((resolve, reject) => {
    const timer = setTimeout(() => {
      if (pending.delete(id)) reject(new Error('PNG worker: no answer'));
    }, timeoutMs);
    pending.set(id, {
      resolve: (a) => (clearTimeout(timer), resolve(a)),
      reject: (e) => (clearTimeout(timer), reject(e)),
    });
    worker.postMessage({ ...job, id }, buffers);
  });
}

async function encodeIn(worker: Worker, job: Omit<StripRequest, 'id'>): Promise<PngStrip> {
  const answer = await ask(worker, job, [job.pixels], STRIP_TIMEOUT_MS);
  if (!('strip' in answer)) throw new Error('PNG worker: no strip');
  return answer.strip;
}

/** A buffer holding exactly these bytes, to hand to a worker: the array's own, or a copy when it views part of a larger one. */
function ownBuffer(bytes: Uint8Array): ArrayBuffer {
  const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength ? bytes : bytes.slice();
  return whole.buffer as ArrayBuffer;
}

/** A post may wait for a slow disk: it is given longer than a strip. */
const POST_TIMEOUT_MS = 120_000;

/**
 * Posts bytes to an address of the page's own origin from a worker: copying a
 * whole file into a request holds the thread that does it for tens of
 * milliseconds. The bytes are handed over (the array is detached). Null when no
 * worker can take it (the bytes are then untouched); rejects when the request fails.
 */
export async function postFromWorker(url: string, headers: Record<string, string>, bytes: Uint8Array): Promise<{ status: number; text: string } | null> {
  const all = pool();
  if (!all) return null;
  const body = ownBuffer(bytes);
  const worker = all[nextPoster++ % all.length];
  const answer = await ask(worker, { kind: 'post', url: new URL(url, document.baseURI).href, headers, body }, [body], POST_TIMEOUT_MS);
  if (!('status' in answer)) throw new Error('PNG worker: no answer to the post');
  return answer;
}

/** How many strips a raster is cut into for the workers: one each, or 0 when they are unavailable. */
export function pngStripCount(): number {
  return pool()?.length ?? 0;
}

/**
 * The PNG bytes (8-bit RGBA) of a raster given as strips, encoded by the
 * workers; null when they are unavailable or fail. The strips' pixels are
 * handed over to the workers (the buffers are detached).
 */
export async function encodeStripsPngBytes(width: number, height: number, strips: RasterStrip[]): Promise<Uint8Array | null> {
  try {
    const all = pool();
    if (!all || width === 0 || height === 0 || strips.length === 0) return null;
    return await joinInWorker(pngParts(width, height, await Promise.all(strips.map((s, i) => encodeIn(all[i % all.length], { ...s, width })))));
  } catch (e) {
    console.warn('PNG in workers failed, using the platform encoder', e);
    return null;
  }
}

/**
 * The parts one after another in one array, joined by a worker: a whole file's
 * copy into new memory holds the thread that makes it for tens of milliseconds
 * on some machines. The parts are handed over (detached).
 */
export async function joinInWorker(parts: Uint8Array[]): Promise<Uint8Array> {
  if (parts.length === 1) return parts[0];
  const all = pool();
  if (!all) return concat(parts);
  const buffers = parts.map(ownBuffer);
  const answer = await ask(all[nextPoster++ % all.length], { kind: 'join', parts: buffers }, buffers, STRIP_TIMEOUT_MS);
  if (!('joined' in answer)) throw new Error('PNG worker: nothing joined');
  return new Uint8Array(answer.joined);
}

/** Reading a whole sheet raster holds the page's thread for long: it is read in bands this many rows high. */
const READ_BAND_ROWS = 135;

/** A canvas's pixels as strips, read band by band with the page's turn between bands. */
export function readCanvasStrips(ctx: CanvasRenderingContext2D, width: number, height: number): Promise<StripRaster> {
  return readStrips(ctx, width, height, Math.ceil(height / READ_BAND_ROWS), () => yieldToPage());
}

/**
 * The PNG (8-bit RGBA, exactly the canvas's pixels) of a 2D canvas, or null
 * when the workers are unavailable or fail; the caller then uses the platform.
 */
export async function canvasPng(canvas: HTMLCanvasElement): Promise<Blob | null> {
  const ctx = canvas.getContext('2d');
  const { width, height } = canvas;
  if (!pool() || !ctx || width === 0 || height === 0) return null;
  const raster = await readCanvasStrips(ctx, width, height);
  const bytes = await encodeStripsPngBytes(width, height, raster.strips);
  return bytes && new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'image/png' });
}
