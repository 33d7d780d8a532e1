// The picture store: large pictures of stored templates and presets, kept once
// each in the indexed database "tavelon_pictures" under the SHA-256 of their data
// URL. The start reads only the names of the stored pictures. Small pictures
// (thumbnails) are read all at once a little later or when a list needs them
// (`readSmallPictures`), so that the template lists then read synchronously; a
// shop's hundreds of thumbnails would otherwise slow every start. Large ones
// (backgrounds) are read when a template is opened or exported, and stay in
// memory from then on. Without the database, pictures simply stay inside the records.
import { bigPictures, hashOfRef, isPictureRef, mapStrings, refOfHash } from './pictureRefs';

const DB_NAME = 'tavelon_pictures';
const SMALL = 'small';
const LARGE = 'large';
/** Pictures up to this many characters are read at start: thumbnails are 15 to 40 K. */
export const SMALL_PICTURE_MAX = 64 * 1024;

const pictureByHash = new Map<string, string>();
const hashByPicture = new Map<string, string>();
/** Pictures on disk, read or not. */
const largeOnDisk = new Set<string>();
const smallOnDisk = new Set<string>();
let smallRead: Promise<void> | null = null;
let smallDone = false;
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
    for (const name of [SMALL, LARGE]) {
      if (!req.result.objectStoreNames.contains(name)) req.result.createObjectStore(name);
    }
  };
  return request(req);
}

function remember(hash: string, picture: string): void {
  pictureByHash.set(hash, picture);
  hashByPicture.set(picture, hash);
}

function storeOf(picture: string): string {
  return picture.length > SMALL_PICTURE_MAX ? LARGE : SMALL;
}

/** Opens the store and reads the names of the stored pictures; runs before the views first draw. */
export async function startPictureStore(): Promise<void> {
  if (db || typeof indexedDB === 'undefined') return;
  try {
    const opened = await openDb();
    const tx = opened.transaction([SMALL, LARGE], 'readonly');
    const [small, large] = await Promise.all([
      request(tx.objectStore(SMALL).getAllKeys()), request(tx.objectStore(LARGE).getAllKeys()),
    ]);
    for (const k of small) if (typeof k === 'string') smallOnDisk.add(k);
    for (const k of large) if (typeof k === 'string') largeOnDisk.add(k);
    db = opened;
  } catch (e) {
    console.warn('picture store unavailable; pictures stay inside the records', e);
    db = null;
  }
}

/** Reads every small picture into memory, once; the lists draw their thumbnails after it. */
export function readSmallPictures(): Promise<void> {
  if (!db) return Promise.resolve();
  smallRead ??= readAllSmall().then(() => {
    smallDone = true;
  });
  return smallRead;
}

async function readAllSmall(): Promise<void> {
  if (!db) return;
  try {
    const small = db.transaction(SMALL, 'readonly').objectStore(SMALL);
    const [keys, values] = await Promise.all([request(small.getAllKeys()), request(small.getAll())]);
    keys.forEach((k, i) => {
      if (typeof k === 'string' && typeof values[i] === 'string' && !pictureByHash.has(k)) remember(k, values[i] as string);
    });
  } catch (e) {
    console.warn('picture store read failed', e);
  }
}

/** True once the small pictures are in memory (or there is no store to read them from). */
export function smallPicturesRead(): boolean {
  return !db || smallDone;
}

export async function sha256Hex(text: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

function onDisk(hash: string): boolean {
  return pictureByHash.has(hash) || smallOnDisk.has(hash) || largeOnDisk.has(hash);
}

/**
 * Writes every large picture of `value` that the store lacks; resolves once they
 * are on disk. A failure leaves those pictures inline (the record then carries them).
 */
export async function storePictures(value: unknown): Promise<void> {
  if (!db) return;
  const pictures = [...bigPictures(value)];
  const hashes: Array<[string, string]> = [];
  for (const pic of pictures) {
    const known = hashByPicture.get(pic);
    hashes.push([known ?? (await sha256Hex(pic)), pic]);
  }
  // Marked before waiting, so that a sweep starting meanwhile keeps them; one
  // already running may remove them, and they are then written again below.
  for (const [hash] of hashes) usedThisRun.add(hash);
  await sweeping;
  const fresh: Array<[string, string]> = [];
  for (const [hash, pic] of hashes) {
    if (onDisk(hash)) remember(hash, pic);
    else fresh.push([hash, pic]);
  }
  if (!fresh.length) return;
  try {
    const tx = db.transaction([SMALL, LARGE], 'readwrite');
    for (const [hash, pic] of fresh) tx.objectStore(storeOf(pic)).put(pic, hash);
    await done(tx);
    for (const [hash, pic] of fresh) {
      remember(hash, pic);
      (storeOf(pic) === LARGE ? largeOnDisk : smallOnDisk).add(hash);
    }
  } catch (e) {
    console.warn('picture store write failed; pictures stay inside the records', e);
  }
}

/** Reads into memory every picture `value` refers to that is not there yet. */
export async function loadPictures(value: unknown): Promise<void> {
  const missing = new Set<string>();
  mapStrings(value, (s) => {
    if (isPictureRef(s) && !pictureByHash.has(hashOfRef(s))) missing.add(hashOfRef(s));
    return s;
  });
  if (!db || !missing.size) return;
  try {
    const tx = db.transaction([SMALL, LARGE], 'readonly');
    await Promise.all([...missing].map(async (hash) => {
      const store = tx.objectStore(largeOnDisk.has(hash) ? LARGE : SMALL);
      const pic = await request(store.get(hash));
      if (typeof pic === 'string') remember(hash, pic);
    }));
  } catch (e) {
    console.warn('picture store read failed', e);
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

/**
 * Removes pictures that no stored value refers to any more (deleted templates).
 * `referenced` must come from every value of the key-value store, damaged ones kept
 * aside included. Pictures written or reused during this run are never removed.
 */
export function sweepPictures(referenced: Set<string>): Promise<number> {
  const run = sweepUnused(referenced);
  sweeping = run.catch(() => 0);
  return run;
}

async function sweepUnused(referenced: Set<string>): Promise<number> {
  if (!db) return 0;
  const all = new Set([...pictureByHash.keys(), ...smallOnDisk, ...largeOnDisk]);
  const unused = [...all].filter((h) => !referenced.has(h) && !usedThisRun.has(h));
  if (!unused.length) return 0;
  try {
    const tx = db.transaction([SMALL, LARGE], 'readwrite');
    for (const h of unused) {
      tx.objectStore(SMALL).delete(h);
      tx.objectStore(LARGE).delete(h);
    }
    await done(tx);
    for (const h of unused) {
      const pic = pictureByHash.get(h);
      pictureByHash.delete(h);
      smallOnDisk.delete(h);
      largeOnDisk.delete(h);
      if (pic !== undefined) hashByPicture.delete(pic);
    }
    return unused.length;
  } catch {
    return 0;
  }
}
