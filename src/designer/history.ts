// Undo and redo over whole snapshots of the working document (its JSON text, the
// background picture included). Kept in memory only; the newest 80 are kept.
import { KEYS } from '../shell/keys';
import { save } from '../shell/store';
import { syncDocControls } from './docPanel';
import { asSheetDoc, type SheetDoc } from '../sheet';
import { pruneSelection } from './selection';
import { editor, renderDoc, setWorkingDoc, syncStage } from './state';

export const HISTORY_MAX = 80;
/** Typing that pauses this long closes its history step. */
export const TYPING_PAUSE_MS = 1200;

let history: string[] = [];
let hidx = -1;
let restoringNow = false;
let afterRestore: () => void = () => undefined;
let typingTimer: ReturnType<typeof setTimeout> | null = null;

/** True while a snapshot is being applied; no snapshot is recorded meanwhile. */
export function restoring(): boolean {
  return restoringNow;
}

/** What else must follow a restored document (the style panel). */
export function setAfterRestore(fn: () => void): void {
  afterRestore = fn;
}

export function historyState(): { length: number; hidx: number } {
  return { length: history.length, hidx };
}

/** Forgets every snapshot (a fresh designer). */
export function resetHistory(): void {
  stopTypingTimer();
  history = [];
  hidx = -1;
  updateHistoryButtons();
}

export function updateHistoryButtons(): void {
  if (typeof document === 'undefined') return;
  const undoBtn = document.getElementById('undoBtn') as HTMLButtonElement | null;
  const redoBtn = document.getElementById('redoBtn') as HTMLButtonElement | null;
  if (undoBtn) undoBtn.disabled = hidx <= 0;
  if (redoBtn) redoBtn.disabled = hidx >= history.length - 1;
}

function stopTypingTimer(): void {
  if (typingTimer !== null) clearTimeout(typingTimer);
  typingTimer = null;
}

/**
 * A keystroke in a field: its step is recorded once the typing pauses or the field
 * is left (`closeTypingStep`), so a typed word is one step, not one per letter.
 */
export function deferHistory(): void {
  stopTypingTimer();
  typingTimer = setTimeout(closeTypingStep, TYPING_PAUSE_MS);
}

/** Records the step of the typing in progress, if any. */
export function closeTypingStep(): void {
  if (typingTimer === null) return;
  pushHistory();
}

/** Records the working document, unless it equals the current snapshot; drops the redo branch. */
export function pushHistory(): void {
  stopTypingTimer();
  if (restoringNow || !editor.doc) return;
  const text = JSON.stringify(editor.doc);
  if (hidx >= 0 && history[hidx] === text) return;
  history.splice(hidx + 1);
  history.push(text);
  if (history.length > HISTORY_MAX) history.splice(0, history.length - HISTORY_MAX);
  hidx = history.length - 1;
  updateHistoryButtons();
}

/**
 * Folds a follow-up of the last change (made once fonts arrived) into that change's
 * step. While typing is in progress its coming step takes it in anyway.
 */
export function amendHistory(): void {
  if (restoringNow || !editor.doc || hidx < 0 || typingTimer !== null) return;
  history[hidx] = JSON.stringify(editor.doc);
}

function parseSnapshot(text: string): SheetDoc | null {
  try {
    return asSheetDoc(JSON.parse(text));
  } catch {
    return null;
  }
}

/** Steps by `dir` to the nearest snapshot that parses; one that does not is skipped, never half applied. */
function step(dir: -1 | 1): void {
  for (let i = hidx + dir; i >= 0 && i < history.length; i += dir) {
    const doc = parseSnapshot(history[i]);
    if (!doc) continue;
    hidx = i;
    applySnapshot(doc);
    return;
  }
}

function applySnapshot(doc: SheetDoc): void {
  restoringNow = true;
  try {
    setWorkingDoc(doc);
    pruneSelection();
    syncDocControls();
    syncStage();
    renderDoc();
    afterRestore();
    save(KEYS.current, editor.doc);
  } finally {
    restoringNow = false;
    updateHistoryButtons();
  }
}

export function undo(): void {
  closeTypingStep();
  if (hidx > 0) step(-1);
}

export function redo(): void {
  closeTypingStep();
  if (hidx < history.length - 1) step(1);
}
