// PNG of a canvas, encoded in worker threads: the interface stays responsive,
// and the strips of the raster are deflated on all cores at once. The platform's
// own encoder is several times slower on sheet rasters.
import { concat, pngParts, type PngStrip } from './pngEncode';
import type { StripRequest } from './pngWorker';
import { yieldToPage } from '../render/yieldToPage';
import { idleStop } from '../idleStop';
import { workerUrl } from '../workerUrl';
import { readStrips, type RasterStrip, type StripRaster } from './strips';

/** The worker bundle, built next to the main script. */
const WORKER_FILE = 'pngWorker.js';
const MAX_WORKERS = 4;
/** A strip that takes longer than this is given up, and the caller falls back. */
const STRIP_TIMEOUT_MS = 30_000;

interface Pending {
  resolve(strip: PngStrip): void;
  reject(err: Error): void;
}

let workers: Worker[] | null = null;
let unavailable = false;
let nextId = 1;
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
  w.onmessage = (e: MessageEvent<{ id: number; strip?: PngStrip; error?: string }>) => {
    const p = pending.get(e.data.id);
    if (!p) return;
    pending.delete(e.data.id);
    if (e.data.strip) p.resolve(e.data.strip);
    else p.reject(new Error(e.data.error ?? 'PNG strip failed'));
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

function encodeIn(worker: Worker, job: Omit<StripRequest, 'id'>): Promise<PngStrip> {
  const id = nextId++;
  return new Promise<PngStrip>((resolve, reject) => {
    const timer = setTimeout(() => {
      if (pending.delete(id)) reject(new Error('PNG worker: no answer'));
    }, STRIP_TIMEOUT_MS);
    pending.set(id, {
      resolve: (s) => (clearTimeout(timer), resolve(s)),
      reject: (e) => (clearTimeout(timer), reject(e)),
    });
    worker.postMessage({ ...job, id }, [job.pixels]);
  });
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
    return concat(pngParts(width, height, await Promise.all(strips.map((s, i) => encodeIn(all[i % all.length], { ...s, width })))));
  } catch (e) {
    console.warn('PNG in workers failed, using the platform encoder', e);
    return null;
  }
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
