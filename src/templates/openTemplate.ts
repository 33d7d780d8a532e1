// Opening a template's document in the designer as the working document.
import { switchView } from '../shell/app';
import { persist, refreshAutoDates, setDocTitle } from '../designer/docOps';
import { syncDocControls } from '../designer/docPanel';
import { asSheetDoc, repairRatio } from '../designer/prepareDoc';
import { clearSelection } from '../designer/selection';
import { renderDoc, setWorkingDoc, syncStage } from '../designer/state';
import { showStyle } from '../designer/stylePanel';
import { copyJson } from './records';

/**
 * Replaces the working document with a copy of `doc` (unknown ratios open as 1:1)
 * with today's automatic dates; a non-empty `title` becomes the document title.
 */
export function loadTemplate(doc: unknown, title?: string): void {
  const copy = asSheetDoc(copyJson(doc));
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
