// Stored records keep large pictures out of the key-value store: each data URL
// over a few KB is replaced by a reference to the picture store, named by the
// SHA-256 of the data URL, and put back when the record is read. No DOM here.

export const PIC_REF_PREFIX = 'picture:sha256:';
/** Data URLs up to this many characters (small icons) stay inside the record. */
export const INLINE_LIMIT = 4096;
/** Deeper than any sheet document; beyond it values are left as they are. */
const MAX_DEPTH = 48;

const REF = /^picture:sha256:[0-9a-f]{64}$/;
const REFS_IN_TEXT = /picture:sha256:([0-9a-f]{64})/g;

export function isBigPicture(v: unknown): v is string {
  return typeof v === 'string' && v.length > INLINE_LIMIT && /^data:/i.test(v);
}

export function isPictureRef(v: unknown): v is string {
  return typeof v === 'string' && v.length === PIC_REF_PREFIX.length + 64 && REF.test(v);
}

export function refOfHash(hash: string): string {
  return PIC_REF_PREFIX + hash;
}

export function hashOfRef(ref: string): string {
  return ref.slice(PIC_REF_PREFIX.length);
}

/**
 * A copy of `value` whose strings went through `map`; objects are rebuilt as
 * plain data (a key named "__proto__" stays an ordinary key).
 */
export function mapStrings(value: unknown, map: (s: string) => string, depth = 0): unknown {
  if (typeof value === 'string') return map(value);
  if (!value || typeof value !== 'object' || depth >= MAX_DEPTH) return value;
  if (Array.isArray(value)) return value.map((v) => mapStrings(v, map, depth + 1));
  return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, mapStrings(v, map, depth + 1)]));
}

/** Every large picture inside `value`. */
export function bigPictures(value: unknown, out = new Set<string>(), depth = 0): Set<string> {
  if (isBigPicture(value)) out.add(value);
  else if (value && typeof value === 'object' && depth < MAX_DEPTH) {
    for (const v of Object.values(value)) bigPictures(v, out, depth + 1);
  }
  return out;
}

/** Large pictures that the store knows become references; the others stay inline. */
export function withRefs(value: unknown, refFor: (dataUrl: string) => string | null): unknown {
  return mapStrings(value, (s) => (isBigPicture(s) ? refFor(s) ?? s : s));
}

/** References become their pictures again; an unknown reference stays as it is (it draws nothing). */
export function withPictures(value: unknown, pictureFor: (hash: string) => string | undefined): unknown {
  return mapStrings(value, (s) => (isPictureRef(s) ? pictureFor(hashOfRef(s)) ?? s : s));
}

/** The picture hashes referenced anywhere in a stored text. */
export function hashesInText(text: string, out = new Set<string>()): Set<string> {
  for (const m of text.matchAll(REFS_IN_TEXT)) out.add(m[1]);
  return out;
}
