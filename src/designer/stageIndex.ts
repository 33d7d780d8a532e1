// The stage, the element tools, undo and layers: mounted into the designer's
// markup at the start, hooked into the working state, and put on the global scope.
import './stage.css';
import addPanelHtml from './addPanel.html';
import stylePanelHtml from './stylePanel.html';
import stageRightHtml from './stageRight.html';
import toolsHtml from './tools.html';
import type { Subsystem } from '../shell/subsystem';
import { PRESETS } from './addPresets';
import { addLogo, addPreset, mountAddPanel } from './addPanel';
import { onFontPicked } from './fontPicker';
import { closeTypingStep, deferHistory, historyState, pushHistory, redo, restoring, setAfterRestore, undo } from './history';
import { startInlineEdit } from './inlineEdit';
import { bindDesignerKeys } from './keyboard';
import { layerClick, layerDel, layerLock, layerUp, renderLayers, selectAllLayers } from './layers';
import { applySmartRandom, blockIdx, gen2, gen3, randContaining } from '../sheet';
import { randomizeAll } from './randomAll';
import { selectRange, selectSingle, toggleSelId } from './selection';
import { SETTINGS, saveSettings } from './settings';
import { onSelectionMarks, positionNode, renderStage, setSelectionDOM, syncStageSize, toggleGrid } from './stage';
import { renderAnimalNode } from './stageNodes';
import { bindStageEvents } from './stagePointer';
import { refreshSelection, selectEl } from './stageSelection';
import { elBox, smartSnap } from './snap';
import { setHistoryRecorder, setStageHooks } from './state';
import { alignSel, bumpSize, centerSel, delSel, dupSel, toggleLock, updSel, type AlignTo } from './styleOps';
import { mountStylePanel, showStyle, showStyleIfSelectionChanged, switchTab } from './stylePanel';
import { mountHistoryButtons, mountTools } from './tools';

/** The stage's redraw as the working state calls it: nodes, layers, and the panel if the selection moved. */
function redraw(): void {
  renderStage();
  showStyleIfSelectionChanged();
}

function fill(id: string, html: string): HTMLElement | null {
  const mount = document.getElementById(id);
  if (mount) mount.innerHTML = html;
  return mount;
}

function bindSwitches(): void {
  const guides = document.getElementById('guidesSwitch') as HTMLInputElement | null;
  const snap = document.getElementById('snapSwitch') as HTMLInputElement | null;
  guides?.addEventListener('change', () => {
    SETTINGS.smartGuides = guides.checked;
    saveSettings();
  });
  snap?.addEventListener('change', () => {
    SETTINGS.snap = snap.checked;
    saveSettings();
  });
}

function markSettings(): void {
  const guides = document.getElementById('guidesSwitch') as HTMLInputElement | null;
  const snap = document.getElementById('snapSwitch') as HTMLInputElement | null;
  if (guides) guides.checked = SETTINGS.smartGuides;
  if (snap) snap.checked = SETTINGS.snap;
}

function watchStageArea(): void {
  const refit = () => {
    syncStageSize();
    redraw();
  };
  window.addEventListener('resize', refit);
  const area = document.getElementById('stageArea');
  if (area && typeof ResizeObserver !== 'undefined') {
    let last = '';
    new ResizeObserver(() => {
      const size = `${area.clientWidth}x${area.clientHeight}`;
      if (size === last) return;
      last = size;
      refit();
    }).observe(area);
  }
  // Text widths of animal sets change once their fonts arrive.
  document.fonts?.addEventListener?.('loadingdone', () => renderStage());
}

let mounted = false;

/** Puts the panels, tools and stage layers into the designer's markup and binds them. */
export function mountStageUi(): void {
  if (mounted || !document.getElementById('stage')) return;
  mounted = true;
  fill('elementPanelsMount', stylePanelHtml);
  fill('tabAdd', addPanelHtml);
  fill('toolsMount', toolsHtml);
  fill('dzRight', stageRightHtml);
  const history = document.getElementById('historyButtonsMount');
  if (history) mountHistoryButtons(history);
  const stage = document.getElementById('stage');
  if (stage) {
    const els = document.createElement('div');
    els.id = 'stageEls';
    const guides = document.createElement('div');
    guides.id = 'stageGuides';
    stage.replaceChildren(els, guides);
  }
  mountStylePanel();
  mountAddPanel();
  mountTools();
  document.getElementById('layersAllBtn')?.addEventListener('click', selectAllLayers);
  document.querySelectorAll<HTMLElement>('#alignPad [data-align-to]').forEach((b) => {
    b.addEventListener('click', () => alignSel(b.dataset.alignTo as AlignTo));
  });
  bindSwitches();
  markSettings();
  bindStageEvents();
  bindDesignerKeys();
  watchStageArea();
}

setStageHooks(redraw, syncStageSize);
onSelectionMarks(renderLayers);
setHistoryRecorder(pushHistory, deferHistory);
setAfterRestore(showStyle);
onFontPicked((family) => updSel('fontFamily', family));

export const stageUi: Subsystem = {
  name: 'stage',
  // The designer's markup is in place by the start's first step.
  start: [
    ['dateLangFlags', mountStageUi],
    ['settingsMarks', markSettings],
  ],
  globals: {
    syncStageSize, renderDoc: redraw, setSelectionDOM, positionNode, bindStageEvents, toggleGrid, startInlineEdit,
    smartSnap, elBox, renderAnimalNode, selectSingle, toggleSelId, selectRange, selectEl, refreshSelection,
    showStyle, switchTab, updSel, bumpSize, toggleLock, dupSel, delSel, centerSel, alignSel, addPreset, addLogo, PRESETS,
    applySmartRandom, randomizeAll, blockIdx, randContaining, gen2, gen3,
    pushHistory, undo, redo, renderLayers, layerClick, layerLock, layerUp, layerDel, selectAllLayers,
  },
  getters: { restoring, hidx: () => historyState().hidx },
};
