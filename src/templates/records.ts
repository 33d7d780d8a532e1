// Template records and presets: their shape and the pure operations on the two
// stored lists (ids, the current user's records, seeding of the built-ins).
// No DOM here.
import type { SheetDoc } from '../sheet';

/** A saved design with its thumbnail; `owner` on own records, `_seed` on seeded copies. */
export interface TemplateRecord {
  id: number;
  name: string;
  owner?: string;
  thumb: string;
  doc: SheetDoc;
  title?: string;
  _seed?: number;
}

/** A built-in template as shipped: a template file with its own `id`. */
export interface BuiltinTpl {
  id: number;
  name: string;
  title?: string;
  thumb?: string;
  doc: SheetDoc;
}

export const BUILTIN_IDS = [990001, 990002] as const;

/** Documents are copied by a JSON round trip: they hold JSON values only. */
export function copyJson<T>(value: T): T {
  return JSON.parse(JSON.stringify(value)) as T;
}

export function isRecord(value: unknown): value is TemplateRecord {
  return !!value && typeof value === 'object' && !Array.isArray(value);
}

/** A stored list as an array; anything else reads as empty. */
export function asList(value: unknown): unknown[] {
  return Array.isArray(value) ? value : [];
}

export function findById(list: unknown[], id: unknown): TemplateRecord | null {
  for (const r of list) if (isRecord(r) && r.id === id) return r;
  return null;
}

/** The list without the record of that id (the first one, ids being unique). */
export function withoutId(list: unknown[], id: unknown): unknown[] {
  const i = list.findIndex((r) => isRecord(r) && r.id === id);
  return i < 0 ? list : [...list.slice(0, i), ...list.slice(i + 1)];
}

/** Records kept under the current user name. */
export function ownRecords(list: unknown[], user: string): TemplateRecord[] {
  return list.filter((r): r is TemplateRecord => isRecord(r) && r.owner === user);
}

/** Presets are every well-formed entry of the shared list. */
export function presetRecords(list: unknown[]): TemplateRecord[] {
  return list.filter(isRecord);
}

/**
 * Ids are creation times in milliseconds; two records made within the same
 * millisecond (a quick run of imports) take the next free number instead.
 */
export function freeId(list: unknown[], wanted: number): number {
  const taken = new Set<unknown>();
  for (const r of list) if (isRecord(r)) taken.add(r.id);
  let id = Math.floor(wanted);
  while (taken.has(id)) id++;
  return id;
}

export interface SeedInput {
  builtins: BuiltinTpl[];
  presets: unknown[];
  templates: unknown[];
  user: string;
  now: number;
  random: () => number;
}

export interface SeedResult {
  presets: unknown[];
  templates: unknown[];
  presetsAdded: boolean;
  templatesAdded: boolean;
}

/**
 * Puts back whatever built-in is missing: one preset per built-in for the whole
 * computer, one seeded copy per built-in for the user. Presence counts, not
 * history: a deleted one comes back.
 */
export function seedLists(input: SeedInput): SeedResult {
  const presets = [...input.presets];
  const templates = [...input.templates];
  let presetsAdded = false;
  let templatesAdded = false;
  for (const b of input.builtins) {
    if (!presets.some((p) => isRecord(p) && p.id === b.id)) {
      presets.push({ id: b.id, name: b.name, thumb: b.thumb ?? '', title: b.title ?? '', doc: copyJson(b.doc) });
      presetsAdded = true;
    }
    const seeded = templates.some((t) => isRecord(t) && t.owner === input.user && t._seed === b.id);
    if (!seeded) {
      const id = freeId(templates, input.now + Math.floor(input.random() * 10000));
      templates.push({
        id, name: b.name, owner: input.user, thumb: b.thumb ?? '', doc: copyJson(b.doc), title: b.title ?? '', _seed: b.id,
      });
      templatesAdded = true;
    }
  }
  return { presets, templates, presetsAdded, templatesAdded };
}

/** The built-ins that can be seeded: present, with a document object, first built-in first. */
export function usableBuiltins(candidates: unknown[]): BuiltinTpl[] {
  return candidates.filter((t): t is BuiltinTpl => {
    if (!isRecord(t)) return false;
    const doc = (t as { doc?: unknown }).doc;
    return !!doc && typeof doc === 'object' && !Array.isArray(doc);
  });
}

/** The title a template opens with: its title; for a preset its name when the title is empty. */
export function openTitle(rec: TemplateRecord, preset: boolean): string {
  const title = typeof rec.title === 'string' ? rec.title : '';
  if (title || !preset) return title;
  return typeof rec.name === 'string' ? rec.name : '';
}

export const THUMB_W = 340;
export const THUMB_JPEG_QUALITY = 0.82;

/** A thumbnail 340 wide with the raster's proportions: 340 x 340, 340 x 425, 340 x 453. */
export function thumbSize(rasterW: number, rasterH: number): { w: number; h: number } {
  return { w: THUMB_W, h: Math.round((THUMB_W * rasterH) / rasterW) };
}
