// The template file (.lottotpl): one compact JSON object with its keys in a fixed
// order, and the rules by which a chosen file becomes a new own template.
// No DOM here.
import { TPL_EXT, TPL_MSG, TPL_TYPE, TPL_VERSION } from './texts';
import { freeId, type TemplateRecord } from './records';
import type { SheetDoc } from '../sheet';

/** The file object of a record: _type, v, name, title (only when the record has one), thumb, doc. */
export function packObject(rec: TemplateRecord): Record<string, unknown> {
  const out: Record<string, unknown> = { _type: TPL_TYPE, v: TPL_VERSION, name: rec.name };
  if (rec.title !== undefined && rec.title !== null) out.title = rec.title;
  out.thumb = rec.thumb ?? '';
  out.doc = rec.doc;
  return out;
}

export function packText(rec: TemplateRecord): string {
  return JSON.stringify(packObject(rec));
}

const FORBIDDEN_IN_NAME = /[\\/:*?"<>|]/g;

/** The record's name with the nine characters Windows forbids replaced by "_", or "template". */
export function packFileName(name: unknown): string {
  const base = typeof name === 'string' && name ? name : 'template';
  return base.replace(FORBIDDEN_IN_NAME, '_') + TPL_EXT;
}

export type ReadResult =
  | { ok: true; file: Record<string, unknown>; doc: SheetDoc }
  | { ok: false; message: string };

function isObject(v: unknown): v is Record<string, unknown> {
  return !!v && typeof v === 'object' && !Array.isArray(v);
}

function nonEmpty(v: unknown): boolean {
  if (isObject(v)) return Object.keys(v).length > 0;
  if (Array.isArray(v)) return v.length > 0;
  return !!v;
}

/**
 * Reads a chosen file's text: a marked template file, or any object with a
 * non-empty `doc` (a bare record or an unmarked export), whose `doc.elements`
 * is an array. The document itself is taken as it is.
 */
export function readTplText(text: string): ReadResult {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return { ok: false, message: TPL_MSG.unreadable };
  }
  if (!isObject(parsed)) return { ok: false, message: TPL_MSG.notTemplate };
  const accepted = parsed._type === TPL_TYPE || nonEmpty(parsed.doc);
  const doc = parsed.doc;
  if (!accepted || !isObject(doc) || !Array.isArray(doc.elements)) return { ok: false, message: TPL_MSG.notTemplate };
  return { ok: true, file: parsed, doc: doc as unknown as SheetDoc };
}

const str = (v: unknown): string => (typeof v === 'string' ? v : '');

/** Only picture data addresses are kept as thumbnails; anything else is none. */
export function safeThumb(v: unknown): string {
  return typeof v === 'string' && /^data:image\//i.test(v) ? v : '';
}

/** The new own record for an accepted file. Id and owner of the file are ignored. */
export function importedRecord(
  read: Extract<ReadResult, { ok: true }>, list: unknown[], now: number, user: string,
): TemplateRecord {
  const name = str(read.file.name);
  return {
    id: freeId(list, now),
    name: name || TPL_MSG.importedName,
    owner: user,
    thumb: safeThumb(read.file.thumb),
    doc: read.doc,
    title: str(read.file.title) || name || '',
  };
}

/** The name shown in the import notice: the file's own name, empty when it has none. */
export function importedNotice(read: Extract<ReadResult, { ok: true }>): string {
  return TPL_MSG.imported(str(read.file.name));
}
