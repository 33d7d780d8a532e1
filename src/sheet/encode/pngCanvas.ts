// PNG of a canvas, encoded in worker threads: the interface stays responsive,
// and the strips of the raster are deflated on all cores at once. The platform's
// own encoder is several times slower on sheet rasters.
import { pngParts, type PngStrip } from './pngEncode';
import type { StripRequest } from './pngWorker';

/** The worker bundle, built next to the main script. */
const WORKER_FILE = 'pngWorker.js';
const MAX_WORKERS = 4;
/** A strip that takes longer than this is given up, and the caller falls back. */
const STRIP_TIMEOUT_MS = 30_000;

interface Pending {
  resolve(strip: PngStrip): void;
  reject(err: Error): void;
}

// Taken while the main script runs: later there is no current script.
const scriptUrl = typeof document !== 'undefined' ? ((document.currentScript as HTMLScriptElement | null)?.src ?? '') : '';

let workers: Worker[] | null = null;
let unavailable = false;
let nextId = 1;
const pending = new Map<number, Pending>();

function workerUrl(): string {
  return new URL(WORKER_FILE, scriptUrl || document.baseURI).href;
}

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
  const w = new Worker(workerUrl());
  w.onmessage = (e: MessageEvent<{ id: number; strip?: PngStrip; error?: string }>) => {
    const p = pending.get(e.data.id);
    if (!p) return;
    pending.delete(e.data.id);
    if (e.data.strip) p.resolve(e.data.strip);
    else p.reject(new Error(e.data.error ?? 'PNG strip failed'));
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

/**
 * The PNG (8-bit RGBA, exactly the canvas's pixels) of a 2D canvas, or null
 * when the workers are unavailable or fail; the caller then uses the platform.
 */
export async function canvasPng(canvas: HTMLCanvasElement): Promise<Blob | null> {
  try {
    const all = pool();
    const ctx = canvas.getContext('2d');
    const { width, height } = canvas;
    if (!all || !ctx || width === 0 || height === 0) return null;
    const count = Math.min(all.length, height);
    const strips: Promise<PngStrip>[] = [];
    for (let i = 0; i < count; i++) {
      const y0 = Math.floor((height * i) / count);
      const y1 = Math.floor((height * (i + 1)) / count);
      // A strip below the top also reads the row above it, for the Up filter.
      const top = y0 > 0 ? y0 - 1 : 0;
      const pixels = ctx.getImageData(0, top, width, y1 - top).data.buffer as ArrayBuffer;
      strips.push(encodeIn(all[i], { pixels, width, firstIsPrior: y0 > 0, last: i === count - 1 }));
    }
    const parts = pngParts(width, height, await Promise.all(strips));
    return new Blob(parts as Uint8Array<ArrayBuffer>[], { type: 'image/png' });
  } catch (e) {
    console.warn('PNG in workers failed, using the platform encoder', e);
    return null;
  }
}
