// The designer view: markup, the document's operations on the global scope, and
// its steps in the application's start.
import './designer.css';
import designerHtml from './designer.html';
import { hasHost, invoke } from '../shell/host';
import type { Subsystem } from '../shell/subsystem';
import { RATIOS, formatDate } from '../sheet';
import {
  clearAll, clearBg, initEditor, loadBg, loadDefaultLayout, newDoc, persist, refreshAutoDates,
  resetSheet, seedWorkingDoc, setBgColor, setDateLang, setRatio, thaiDate,
} from './docOps';
import { bindDocPanel, fillDateLangFlags } from './docPanel';
import { SETTINGS, loadSettings } from './settings';
import { editor, renderDoc } from './state';
import { sheetTools } from './renderIndex';
import { stageUi } from './stageIndex';

/** Binds the document panel's controls once the designer's markup is in place. */
function mountDesigner(): void {
  bindDocPanel({ loadBg, setRatio, setBgColor, clearBg, setDateLang });
  document.getElementById('resetSheetBtn')?.addEventListener('click', () => void resetSheet());
  loadSettings();
  // Texts and animal sets are measured in their own fonts: once faces arrive, the
  // stage draws again with the true widths.
  document.fonts?.addEventListener('loadingdone', () => renderDoc());
  const view = document.getElementById('view-editor');
  if (view) bindLayersDrawer(view);
}

/** In narrow windows the right panel is a drawer that the top bar's ☰ opens and closes. */
function bindLayersDrawer(view: HTMLElement): void {
  const toggle = document.getElementById('layersToggleBtn');
  const designer = view.querySelector<HTMLElement>('.designer');
  toggle?.addEventListener('click', () => {
    const open = !designer?.classList.contains('layers-open');
    designer?.classList.toggle('layers-open', open);
    toggle.setAttribute('aria-expanded', String(open));
  });
}

const workingDoc: Subsystem = {
  name: 'designer',
  markup: { editor: designerHtml },
  mount: mountDesigner,
  start: [
    ['dateLangFlags', fillDateLangFlags],
    ['seedTemplates', seedWorkingDoc],
    ['initEditor', () => {
      initEditor();
      // Start scripts and benchmarks wait for the first drawn frame of the designer.
      requestAnimationFrame(() => {
        if (hasHost()) invoke('page_ready', { what: 'designer' }).catch(() => undefined);
      });
    }],
  ],
  globals: {
    RATIOS, SETTINGS, formatDate, thaiDate, refreshAutoDates, setDateLang, newDoc, loadDefaultLayout,
    initEditor, persist, setRatio, setBgColor, clearBg, loadBg, resetSheet, clearAll,
  },
  getters: {
    doc: () => editor.doc,
    uid: () => editor.uid,
    CANVAS_H: () => editor.canvasH,
    selIds: () => editor.selIds,
    selId: () => editor.selId,
  },
};

/** The designer joins the page in three parts: the working document, the sheet tools and the stage. */
export const designer: readonly Subsystem[] = [workingDoc, sheetTools, stageUi];
