// The picture store: large pictures of stored templates and presets, kept once
// each in the indexed database "tavelon_pictures" under the SHA-256 of their data
// URL. All of it is read into memory at start, so that reading a template list
// stays synchronous. Without the database pictures simply stay inside the records.
import { bigPictures, refOfHash } from './pictureRefs';

const DB_NAME = 'tavelon_pictures';
const STORE = 'pictures';

const pictureByHash = new Map<string, string>();
const hashByPicture = new Map<string, string>();
/** Pictures written or reused during this run: the sweep never removes them. */
const usedThisRun = new Set<string>();
let db: IDBDatabase | null = null;
let sweeping: Promise<unknown> = Promise.resolve();

function request<T>(req: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

function done(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error ?? new Error('aborted'));
  });
}

function openDb(): Promise<IDBDatabase> {
  const req = indexedDB.open(DB_NAME, 1);
  req.onupgradeneeded = () => {
    if (!req.result.objectStoreNames.contains(STORE)) req.result.createObjectStore(STORE);
  };
  return request(req);
}

function remember(hash: string, picture: string): void {
  pictureByHash.set(hash, picture);
  hashByPicture.set(picture, hash);
}

/** Opens the store and reads every picture into memory; runs before the views first draw. */
export async function startPictureStore(): Promise<void> {
  if (db || typeof indexedDB === 'undefined') return;
  try {
    const opened = await openDb();
    const tx = opened.transaction(STORE, 'readonly');
    const store = tx.objectStore(STORE);
    const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
    keys.forEach((k, i) => {
      if (typeof k === 'string' && typeof values[i] === 'string') remember(k, values[i] as string);
    });
    db = opened;
  } catch (e) {
    console.warn('picture store unavailable; pictures stay inside the records', e);
    db = null;
  }
}

export async function sha256Hex(text: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

/**
 * Writes every large picture of `value` that the store lacks; resolves once they
 * are on disk. A failure leaves those pictures inline (the record then carries them).
 */
export async function storePictures(value: unknown): Promise<void> {
  if (!db) return;
  const pictures = [...bigPictures(value)];
  // Marked before waiting, so that a sweep starting meanwhile keeps them; one
  // already running may remove them, and they are then written again below.
  for (const pic of pictures) {
    const known = hashByPicture.get(pic);
    if (known) usedThisRun.add(known);
  }
  await sweeping;
  const fresh: Array<[string, string]> = [];
  for (const pic of pictures) {
    if (hashByPicture.has(pic)) continue;
    fresh.push([await sha256Hex(pic), pic]);
  }
  if (!fresh.length) return;
  try {
    const tx = db.transaction(STORE, 'readwrite');
    const store = tx.objectStore(STORE);
    for (const [hash, pic] of fresh) store.put(pic, hash);
    await done(tx);
    for (const [hash, pic] of fresh) {
      remember(hash, pic);
      usedThisRun.add(hash);
    }
  } catch (e) {
    console.warn('picture store write failed; pictures stay inside the records', e);
  }
}

/** The reference of a stored picture, or null when the store does not hold it. */
export function refFor(picture: string): string | null {
  const hash = hashByPicture.get(picture);
  return hash ? refOfHash(hash) : null;
}

export function pictureFor(hash: string): string | undefined {
  return pictureByHash.get(hash);
}

export function storedPictureCount(): number {
  return pictureByHash.size;
}

/**
 * Removes pictures that no stored value refers to any more (deleted templates).
 * `referenced` must come from every value of the key-value store, damaged ones kept
 * aside included. Pictures written during this run are never removed.
 */
export function sweepPictures(referenced: Set<string>): Promise<number> {
  const run = sweepUnused(referenced);
  sweeping = run.catch(() => 0);
  return run;
}

async function sweepUnused(referenced: Set<string>): Promise<number> {
  if (!db) return 0;
  const unused = [...pictureByHash.keys()].filter((h) => !referenced.has(h) && !usedThisRun.has(h));
  if (!unused.length) return 0;
  try {
    const tx = db.transaction(STORE, 'readwrite');
    const store = tx.objectStore(STORE);
    for (const h of unused) store.delete(h);
    await done(tx);
    for (const h of unused) {
      const pic = pictureByHash.get(h);
      pictureByHash.delete(h);
      if (pic !== undefined) hashByPicture.delete(pic);
    }
    return unused.length;
  } catch {
    return 0;
  }
}
