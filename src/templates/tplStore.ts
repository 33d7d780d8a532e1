// The two stored lists, own templates of all users and the shared presets, read
// and written whole. Large pictures live in the picture store: the lists hold
// references, reading puts the pictures back, appending writes them first.
import { KEYS } from '../shell/keys';
import { load, save } from '../shell/store';
import { hashesInText, withPictures, withRefs } from './pictureRefs';
import { loadPictures, pictureFor, refFor, storePictures, sweepPictures } from './pictureStore';
import { asList, type TemplateRecord } from './records';

export const TPL_KEY = KEYS.templates;
export const PRESET_KEY = KEYS.presets;

/**
 * The stored list as it is kept (pictures as references). A value that is not a
 * list is kept aside by the store and reads as empty.
 */
export function readStored(key: string): unknown[] {
  return asList(load<unknown>(key, [], Array.isArray));
}

/**
 * The list with the pictures that are in memory put in place: thumbnails always,
 * backgrounds once read (see `withAllPictures`). Synchronous, for the views.
 */
export function readList(key: string): unknown[] {
  return withPictures(readStored(key), pictureFor) as unknown[];
}

/** A stored value with every picture it refers to in place, read from the picture store when needed. */
export async function withAllPictures<T>(stored: T): Promise<T> {
  await loadPictures(stored);
  return withPictures(stored, pictureFor) as T;
}

/** Writes a stored list back whole; false when the store refuses it (nothing changes then). */
export function writeStored(key: string, list: unknown[]): boolean {
  return save(key, withRefs(list, refFor));
}

/**
 * Appends the record that `build` makes from the fresh list. The record's pictures
 * are stored first; the list is read right before the write, so a record stored
 * meanwhile is kept.
 */
export async function appendRecord(
  key: string, pictures: unknown, build: (stored: unknown[]) => TemplateRecord,
): Promise<{ ok: boolean; record: TemplateRecord }> {
  await storePictures(pictures);
  const stored = readStored(key);
  const record = build(stored);
  return { ok: writeStored(key, [...stored, record]), record };
}

/** Every picture hash that some value of the key-value store refers to. */
function referencedHashes(): Set<string> {
  const out = new Set<string>();
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    const text = key === null ? null : localStorage.getItem(key);
    if (text) hashesInText(text, out);
  }
  return out;
}

/** Forgets pictures no stored value refers to (deleted templates); run once after start. */
export function sweepUnusedPictures(): Promise<number> {
  return sweepPictures(referencedHashes());
}
