// The designer's keys: undo/redo, select all, Escape, Delete and the arrow keys.
// They act only while the application shows the designer and the key does not
// go to a typing box, a list or a text being edited.
import { CURVIEW } from '../shell/app';
import { persist } from './docOps';
import { redo, undo } from './history';
import { clearSelection, selectAllIds } from './selection';
import { positionNode } from './stage';
import { refreshSelection } from './stageSelection';
import { editor } from './state';
import { delSel } from './styleOps';

const ARROWS: Record<string, [number, number]> = {
  ArrowLeft: [-1, 0],
  ArrowRight: [1, 0],
  ArrowUp: [0, -1],
  ArrowDown: [0, 1],
};

function designerActive(): boolean {
  const app = document.getElementById('app');
  if (app && app.hidden) return false;
  return CURVIEW() === 'editor';
}

function typingTarget(t: EventTarget | null): boolean {
  if (!(t instanceof HTMLElement)) return false;
  return !!t.closest('input, select, textarea, [contenteditable="true"], [contenteditable="plaintext-only"]') || t.isContentEditable;
}

/** Moves every unlocked selected element; locked ones stay. One snapshot per press. */
export function nudgeSelection(dx: number, dy: number): void {
  const ids = new Set(editor.selIds);
  for (const el of editor.doc.elements) {
    if (!ids.has(el.id) || el.locked) continue;
    el.x = Number(el.x) + dx;
    el.y = Number(el.y) + dy;
    positionNode(el);
  }
  persist();
}

function onKey(e: KeyboardEvent): void {
  if (e.defaultPrevented || e.isComposing || !designerActive() || typingTarget(e.target)) return;
  // An open themed dialog owns the keys.
  if (document.getElementById('modalRoot')?.childElementCount) return;
  const mod = e.ctrlKey || e.metaKey;
  const key = e.key;
  const lower = key.length === 1 ? key.toLowerCase() : key;
  if (mod && lower === 'z') {
    if (e.shiftKey) redo();
    else undo();
  } else if (mod && lower === 'y') {
    redo();
  } else if (mod && lower === 'a') {
    selectAllIds();
    refreshSelection();
  } else if (key === 'Escape' && !mod) {
    if (editor.selIds.length === 0) return;
    clearSelection();
    refreshSelection();
  } else if ((key === 'Delete' || key === 'Backspace') && !mod) {
    delSel();
  } else if (ARROWS[key] && !mod) {
    const step = e.shiftKey ? 10 : 1;
    const [dx, dy] = ARROWS[key];
    nudgeSelection(dx * step, dy * step);
  } else {
    return;
  }
  e.preventDefault();
}

let bound = false;

export function bindDesignerKeys(): void {
  if (bound) return;
  bound = true;
  document.addEventListener('keydown', onKey);
}
