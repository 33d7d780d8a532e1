// What other views need of the designer: its working document, and opening a
// document (a template's) in it as the working document.
import { switchView } from '../shell/app';
import { persist, refreshAutoDates, setDocTitle } from './docOps';
import { syncDocControls } from './docPanel';
import { asSheetDoc, deepCopy, repairRatio, type SheetDoc } from '../sheet';
import { clearSelection } from './selection';
import { editor, renderDoc, setWorkingDoc, syncStage } from './state';
import { showStyle } from './stylePanel';

/** The document on the designer's stage (not a copy). */
export function workingDoc(): SheetDoc {
  return editor.doc;
}

/** The text of the document title box above the stage. */
export function docTitleText(): string {
  const input = document.getElementById('docTitle') as HTMLInputElement | null;
  return input?.value ?? '';
}

/**
 * Replaces the working document with a copy of `doc` (unknown ratios open as 1:1)
 * with today's automatic dates; a non-empty `title` becomes the document title.
 */
export function loadTemplate(doc: unknown, title?: string): void {
  const copy = asSheetDoc(deepCopy(doc));
  if (!copy) return;
  repairRatio(copy);
  setWorkingDoc(copy);
  clearSelection();
  refreshAutoDates(copy);
  syncDocControls();
  if (typeof title === 'string' && title) setDocTitle(title);
  // The stage measures its area, so the designer is shown before it is drawn.
  switchView('editor');
  syncStage();
  renderDoc();
  showStyle();
  persist();
}
