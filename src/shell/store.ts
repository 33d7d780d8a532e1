// The key-value store: JSON values under string keys in the web view's local storage.
// A stored text that cannot be used is kept aside (see damaged.ts) before anything
// writes over it, so nothing readable is ever lost.
import { keepDamaged, pendingDamaged } from './damaged';
import { own } from './dict';

/** What a key holds: nothing, a parsed value, or a text that is not JSON. */
export type Stored = { state: 'absent' } | { state: 'value'; value: unknown; text: string } | { state: 'damaged'; text: string };

const isRecord = (v: unknown) => typeof v === 'object' && v !== null && !Array.isArray(v);

/** The kind of value these keys always hold; anything else found there is damaged. */
const SHAPES: Record<string, (value: unknown) => boolean> = {
  lotto_current: isRecord,
  lotto_summary: isRecord,
  lotto_ledger: Array.isArray,
};

/** Keys whose stored text was read as JSON or written by us during this run. */
const vetted = new Set<string>();

export function readStored(key: string): Stored {
  let text: string | null;
  try {
    text = localStorage.getItem(key);
  } catch {
    return { state: 'absent' };
  }
  if (text === null) return { state: 'absent' };
  try {
    return { state: 'value', value: JSON.parse(text), text };
  } catch {
    return { state: 'damaged', text };
  }
}

/**
 * Reads a key; absent and JSON null give `def`. A text that does not parse, or a
 * value that `accept` (or the key's known shape) refuses, is damaged: it is kept
 * aside and `def` is given.
 */
export function load<T>(key: string, def: T, accept: ((value: unknown) => boolean) | undefined = own(SHAPES, key)): T {
  const got = readStored(key);
  if (got.state === 'absent') return def;
  if (got.state === 'damaged') {
    keepDamaged(key, got.text);
    return def;
  }
  if (got.value === null) return def;
  if (accept && !accept(got.value)) {
    keepDamaged(key, got.text);
    return def;
  }
  vetted.add(key);
  return got.value as T;
}

/**
 * Keeps the key's stored text aside when a reader found it damaged or only partly
 * usable (its repair dropped something). False when it could not be kept.
 */
export function keepStoredAside(key: string): boolean {
  const got = readStored(key);
  return got.state === 'absent' || keepDamaged(key, got.text);
}

/** Before a write: a damaged text under the key must be kept aside first. */
function safeToOverwrite(key: string): boolean {
  const pending = pendingDamaged(key);
  if (pending !== undefined) return keepDamaged(key, pending);
  if (vetted.has(key)) return true;
  const got = readStored(key);
  return got.state !== 'damaged' || keepDamaged(key, got.text);
}

/** Stores a value as JSON; false (and a console warning) when the store refuses it. */
export function save(key: string, value: unknown): boolean {
  try {
    if (!safeToOverwrite(key)) throw new Error('damaged value not kept');
    localStorage.setItem(key, JSON.stringify(value));
    vetted.add(key);
    return true;
  } catch {
    console.warn('save failed (quota?)');
    return false;
  }
}
