// The page's side of the render worker: a sheet document goes in, its raster
// comes back as strips ready for the PNG workers. Where the worker cannot run
// (no offscreen canvas, no worker fonts, a crash), the answer is null and the
// caller draws on the page's thread instead; the worker is not tried again.
import { animalImg } from '../catalog/animalPics';
import { RATIOS, type SheetDoc } from '../doc/doc';
import type { StripRaster } from '../encode/strips';
import { idleStop } from '../idleStop';
import { workerUrl } from '../workerUrl';
import { elementsOf } from './drawSheet';
import type { RenderAnswer, RenderRequest } from './renderWorker';

const WORKER_FILE = 'renderWorker.js';
/** A render that takes longer than this is given up, and the caller draws on the page. */
const RENDER_TIMEOUT_MS = 60_000;

interface Pending {
  resolve(raster: StripRaster | null): void;
}

let worker: Worker | null = null;
let unavailable = false;
let nextId = 1;
const pending = new Map<number, Pending>();

function giveUp(why: string): void {
  if (!unavailable) console.warn('render worker unavailable, drawing on the page:', why);
  unavailable = true;
  worker?.terminate();
  worker = null;
  const waiting = [...pending.values()];
  pending.clear();
  for (const p of waiting) p.resolve(null);
}

// Its canvas, fonts and kept pictures go back to the system between batches.
const idle = idleStop(() => {
  if (pending.size > 0) return;
  worker?.terminate();
  worker = null;
});

function start(): Worker | null {
  idle.busy();
  if (unavailable) return null;
  if (worker) return worker;
  if (typeof Worker !== 'function' || typeof OffscreenCanvas !== 'function' || typeof document === 'undefined') {
    unavailable = true;
    return null;
  }
  try {
    worker = new Worker(workerUrl(WORKER_FILE));
  } catch (e) {
    giveUp(String(e));
    return null;
  }
  worker.onmessage = (e: MessageEvent<RenderAnswer>) => {
    const p = pending.get(e.data.id);
    if (!p) return;
    pending.delete(e.data.id);
    if ('raster' in e.data) p.resolve(e.data.raster);
    else giveUp(e.data.error);
    if (pending.size === 0) idle.rest();
  };
  worker.onerror = (e) => {
    e.preventDefault();
    giveUp(e.message || 'failed');
  };
  worker.onmessageerror = () => giveUp('unreadable message');
  return worker;
}

/** The animal pictures a document draws, by name: the worker has no access to the user's replacements. */
function animalPictures(doc: SheetDoc): Record<string, string> {
  const out: Record<string, string> = {};
  for (const el of elementsOf(doc)) {
    if (el && el.type === 'animal') {
      const name = String(el.animal ?? '');
      out[name] ??= animalImg(name);
    }
  }
  return out;
}

/**
 * Renders a document in the worker and reads its raster as `strips` strips;
 * null when the worker is unavailable (the caller then renders on the page).
 */
export function renderInWorker(doc: SheetDoc, strips: number, fallbackH: number = RATIOS['1:1'].h): Promise<StripRaster | null> {
  const w = start();
  if (!w) return Promise.resolve(null);
  const id = nextId++;
  return new Promise((resolve) => {
    const timer = setTimeout(() => {
      if (pending.has(id)) giveUp('no answer');
    }, RENDER_TIMEOUT_MS);
    pending.set(id, { resolve: (r) => (clearTimeout(timer), resolve(r)) });
    let req: RenderRequest;
    try {
      req = { id, doc, fallbackH, animals: animalPictures(doc), strips };
      w.postMessage(req);
    } catch (e) {
      giveUp(String(e));
    }
  });
}
