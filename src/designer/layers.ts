// The layers panel: one row per element, top-most first, to select, lock, raise
// and delete elements without touching the stage.
import type { SheetElement } from '../sheet';
import { persist } from './docOps';
import { pruneSelection, selectAllIds, selectRange, selectSingle, toggleSelId } from './selection';
import { refreshSelection } from './stageSelection';
import { editor, renderDoc } from './state';
import { showStyle } from './stylePanel';

/** Characters of a text shown in its row. */
const LABEL_CHARS = 14;

/** The text's words and the spaces between them (Thai words by the platform's dictionary when it has one). */
function words(text: string): string[] {
  if (typeof Intl.Segmenter === 'function') {
    return Array.from(new Intl.Segmenter('th', { granularity: 'word' }).segment(text), (s) => s.segment);
  }
  return text.split(/(\s+)/).filter(Boolean);
}

/**
 * The first characters of a text for its row. A longer text is cut after the last
 * whole word that fits and ends in "…" ("15 ธันวาคม 2569" reads "15 ธันวาคม…");
 * a first word that is longer alone is cut between letters, never between a letter
 * and its vowel or tone marks.
 */
export function shortLabel(text: string): string {
  const chars = Array.from(text.trim());
  if (chars.length <= LABEL_CHARS) return chars.join('');
  let head = '';
  let used = 0;
  for (const w of words(chars.join(''))) {
    const n = Array.from(w).length;
    if (used + n > LABEL_CHARS) break;
    head += w;
    used += n;
  }
  if (!head.trim()) {
    let cut = LABEL_CHARS;
    while (cut > 1 && /\p{M}/u.test(chars[cut])) cut--;
    head = chars.slice(0, cut).join('');
  }
  return head.trimEnd() + '…';
}

/** The type mark and label of a row; the mark already says what kind the element is. */
export function layerLabel(el: SheetElement): { mark: string; label: string } {
  if (el.type === 'image') return { mark: '🖼️', label: 'รูป/ไอคอน' };
  if (el.type === 'animal') return { mark: '🐾', label: String(el.animal ?? '') };
  return { mark: 'T', label: shortLabel(String(el.text ?? '')) || 'ข้อความ' };
}

function button(cls: string, text: string, title: string, onClick: (e: MouseEvent) => void): HTMLButtonElement {
  const b = document.createElement('button');
  b.type = 'button';
  b.className = cls;
  b.textContent = text;
  b.title = title;
  b.addEventListener('click', (e) => {
    e.stopPropagation();
    onClick(e);
  });
  return b;
}

/** Rebuilds the rows (called at the end of every stage redraw). */
export function renderLayers(): void {
  const list = document.getElementById('layersList');
  if (!list) return;
  const sel = new Set(editor.selIds);
  const rows: HTMLElement[] = [];
  for (let i = editor.doc.elements.length - 1; i >= 0; i--) {
    const el = editor.doc.elements[i];
    const { mark, label } = layerLabel(el);
    const row = document.createElement('div');
    row.className = 'layer-row';
    row.dataset.id = String(el.id);
    row.classList.toggle('selected', sel.has(el.id));
    row.classList.toggle('primary', el.id === editor.selId);
    const m = document.createElement('span');
    m.className = 'layer-mark';
    m.textContent = mark;
    const name = document.createElement('span');
    name.className = 'layer-name';
    name.textContent = label;
    row.append(
      m,
      name,
      button('layer-btn layer-lock', el.locked ? '🔒' : '🔓', 'ล็อก', () => layerLock(el.id)),
      button('layer-btn layer-up', '▲', 'เลื่อนขึ้น', () => layerUp(el.id)),
      button('layer-btn layer-del', '✕', 'ลบ', () => layerDel(el.id)),
    );
    row.addEventListener('click', (e) => layerClick(el.id, e));
    rows.push(row);
  }
  list.replaceChildren(...rows);
}

/** Selects from a row: Ctrl toggles, Shift selects a range from the primary, else this one alone. */
export function layerClick(id: number, e?: { ctrlKey?: boolean; metaKey?: boolean; shiftKey?: boolean }): void {
  if (e?.ctrlKey || e?.metaKey) toggleSelId(id);
  else if (e?.shiftKey && editor.selId !== null) selectRange(id);
  else selectSingle(id);
  refreshSelection();
}

export function selectAllLayers(): void {
  selectAllIds();
  refreshSelection();
}

export function layerLock(id: number): void {
  const el = editor.doc.elements.find((e) => e.id === id);
  if (!el) return;
  el.locked = !el.locked;
  renderDoc();
  showStyle();
  persist();
}

/** Swaps the element with the one painted after it; the top-most stays. */
export function layerUp(id: number): void {
  const list = editor.doc.elements;
  const i = list.findIndex((e) => e.id === id);
  if (i < 0 || i === list.length - 1) return;
  [list[i], list[i + 1]] = [list[i + 1], list[i]];
  renderDoc();
  persist();
}

/** Deletes one element at once, without a question. */
export function layerDel(id: number): void {
  const before = editor.doc.elements.length;
  editor.doc.elements = editor.doc.elements.filter((e) => e.id !== id);
  if (editor.doc.elements.length === before) return;
  pruneSelection();
  renderDoc();
  showStyle();
  persist();
}
