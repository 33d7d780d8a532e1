// After the selection changes: the stage's marks (and with them the layers rows) and the style panel.
import { selectSingle } from './selection';
import { renderStage, setSelectionDOM } from './stage';
import { showStyle } from './stylePanel';

/** Shows a changed selection without rebuilding the element nodes. */
export function refreshSelection(): void {
  setSelectionDOM();
  showStyle();
}

/** Selects one element alone, redraws the stage and shows the style panel (used after adding). */
export function selectEl(id: number): void {
  selectSingle(id);
  renderStage();
  showStyle();
}
