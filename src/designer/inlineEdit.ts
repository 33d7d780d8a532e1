// Editing a text element in place on the stage: Enter or a click elsewhere
// commits, Escape cancels. An empty or unchanged text keeps the old one.
import { persist } from './docOps';
import { selectSingle } from './selection';
import { nodeOf, renderStage } from './stage';
import { refreshSelection } from './stageSelection';
import { editor } from './state';
import { showStyle } from './stylePanel';
import { fitTextBoxes } from './textFit';

/** Runs of white space become one space; the ends are trimmed. */
export function foldWhitespace(text: string): string {
  return text.replace(/\s+/g, ' ').trim();
}

let editing: { id: number; finish: (commit: boolean) => void } | null = null;

export function inlineEditing(): boolean {
  return editing !== null;
}

export function startInlineEdit(id: number): void {
  const el = editor.doc.elements.find((e) => e.id === id);
  if (!el || el.type !== 'text' || el.locked) return;
  editing?.finish(true);
  const node = nodeOf(id);
  const span = node?.querySelector<HTMLElement>(':scope > .el-txt');
  if (!node || !span) return;

  node.classList.add('editing');
  selectSingle(id);
  refreshSelection();
  try {
    span.contentEditable = 'plaintext-only';
  } catch {
    span.contentEditable = 'true';
  }
  if (span.contentEditable !== 'plaintext-only') span.contentEditable = 'true';
  span.spellcheck = false;

  let done = false;
  const finish = (commit: boolean): void => {
    if (done) return;
    done = true;
    editing = null;
    span.removeEventListener('keydown', onKey);
    span.removeEventListener('blur', onBlur);
    const text = foldWhitespace(span.textContent ?? '');
    span.contentEditable = 'false';
    node.classList.remove('editing');
    if (commit && text !== '' && text !== el.text) {
      el.text = text;
      if (el.role === 'date') el.autoDate = false;
      renderStage();
      showStyle();
      persist();
      void fitTextBoxes([el.id]);
    } else {
      renderStage();
    }
  };
  const onKey = (e: KeyboardEvent): void => {
    // Keys typed here are the editor's, not the designer's shortcuts.
    e.stopPropagation();
    if (e.isComposing) return;
    if (e.key === 'Enter') {
      e.preventDefault();
      finish(true);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      finish(false);
    }
  };
  const onBlur = (): void => finish(true);
  span.addEventListener('keydown', onKey);
  span.addEventListener('blur', onBlur);
  editing = { id, finish };

  span.focus();
  const range = document.createRange();
  range.selectNodeContents(span);
  const sel = window.getSelection();
  sel?.removeAllRanges();
  sel?.addRange(range);
}
