// The selection: `selIds` in the order the ids were added and the primary `selId`,
// which is always one of them (none when the list is empty). Lives in memory only.
import { editor } from './state';

function indexOfId(id: number): number {
  return editor.doc.elements.findIndex((e) => e.id === id);
}

export function selectSingle(id?: number | null): void {
  if (id === undefined || id === null) {
    editor.selIds = [];
    editor.selId = null;
    return;
  }
  editor.selIds = [id];
  editor.selId = id;
}

export function clearSelection(): void {
  selectSingle(null);
}

/** Adds or removes one id; after a removal the last remaining member is primary. */
export function toggleSelId(id: number): void {
  if (editor.selIds.includes(id)) {
    editor.selIds = editor.selIds.filter((x) => x !== id);
    editor.selId = editor.selIds.length ? editor.selIds[editor.selIds.length - 1] : null;
  } else {
    editor.selIds = [...editor.selIds, id];
    editor.selId = id;
  }
}

/** Everything from the primary to `id` in document order, both ends included; `id` becomes primary. */
export function selectRange(id: number): void {
  const from = editor.selId === null ? -1 : indexOfId(editor.selId);
  const to = indexOfId(id);
  if (from < 0 || to < 0) {
    selectSingle(id);
    return;
  }
  const [a, b] = from <= to ? [from, to] : [to, from];
  editor.selIds = editor.doc.elements.slice(a, b + 1).map((e) => e.id);
  editor.selId = id;
}

/** Every element in document order; the top-most becomes primary. */
export function selectAllIds(): void {
  editor.selIds = editor.doc.elements.map((e) => e.id);
  editor.selId = editor.selIds.length ? editor.selIds[editor.selIds.length - 1] : null;
}

/** Drops ids that no longer exist; a lost primary hands over to the last remaining member. */
export function pruneSelection(): void {
  const ids = new Set(editor.doc.elements.map((e) => e.id));
  editor.selIds = editor.selIds.filter((id) => ids.has(id));
  if (editor.selId === null || !ids.has(editor.selId) || !editor.selIds.includes(editor.selId)) {
    editor.selId = editor.selIds.length ? editor.selIds[editor.selIds.length - 1] : null;
  }
}

/** The selected elements in document order. */
export function selectedElements() {
  const ids = new Set(editor.selIds);
  return editor.doc.elements.filter((e) => ids.has(e.id));
}

export function primaryElement() {
  return editor.selId === null ? undefined : editor.doc.elements.find((e) => e.id === editor.selId);
}
