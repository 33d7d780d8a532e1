// The tools section (random numbers, delete all, centre, grid, save as template)
// and the undo/redo buttons of the top bar.
import { clearAll } from './docOps';
import { redo, undo, updateHistoryButtons } from './history';
import { randomizeAll } from './randomAll';
import { toggleGrid } from './stage';
import { centerSel } from './styleOps';

type Globals = { saveTemplate?: () => unknown };

function saveTemplate(): void {
  // The template store puts its operation on the global scope.
  (globalThis as Globals).saveTemplate?.();
}

export function mountTools(): void {
  const on = (id: string, fn: () => void) => document.getElementById(id)?.addEventListener('click', fn);
  on('randomBtn', randomizeAll);
  on('clearAllBtn', clearAll);
  on('centerBtn', centerSel);
  on('gridBtn', toggleGrid);
  on('saveTplBtn', saveTemplate);
  on('topSaveTplBtn', saveTemplate);
}

export function mountHistoryButtons(mount: HTMLElement): void {
  const make = (id: string, text: string, title: string, fn: () => void) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'btn ghost hist-btn';
    b.id = id;
    b.textContent = text;
    b.title = title;
    b.disabled = true;
    b.addEventListener('click', fn);
    return b;
  };
  mount.replaceChildren(make('undoBtn', '↶', 'ย้อนกลับ (Ctrl+Z)', undo), make('redoBtn', '↷', 'เดินหน้า (Ctrl+Y)', redo));
  updateHistoryButtons();
}
