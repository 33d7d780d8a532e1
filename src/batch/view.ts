// The AI view: heading, three tabs, and the sections of single, batch and auto mode.
// Every entry rebuilds it: template choices and the single lottery start empty,
// the batch selection and the target folder stay.
import { dateFolderName } from '../sheet';
import { button, el } from './dom';
import {
  addLotto, clearBatchSel, filterLotto, loadBatchSel, pickerActions, restoreBatchUI, saveBatchSel,
} from './lottoActions';
import { aiGenerateSingle, batchGenerate, chooseBatchFolder } from './generate';
import { buildPicker, type PickerMode } from './picker';
import { ai, type AiMode } from './state';
import { fillTplCards } from './tplCards';
import { userTemplates } from './templatesLink';
import { AI_TEXT } from './texts';

const MODES: readonly AiMode[] = ['single', 'batch', 'auto'];
const SECTION_IDS: Record<AiMode, string> = { single: 'aiSingle', batch: 'aiBatch', auto: 'aiAutoPane' };

/** Each rebuild fills its template grids once; a slower earlier fill is dropped. */
let build = 0;

function searchBox(mode: PickerMode): HTMLInputElement {
  const input = el('input', 'ai-search');
  input.type = 'search';
  input.id = mode === 'single' ? 'aiSearchSingle' : 'aiSearchBatch';
  input.placeholder = AI_TEXT.search;
  input.addEventListener('input', () => filterLotto(mode, input.value));
  return input;
}

function heading(text: string): HTMLElement {
  return el('h3', 'ai-step', text);
}

function singleSection(): HTMLElement {
  const s = el('div', 'ai-section');
  s.id = SECTION_IDS.single;
  const grid = el('div', 'ai-tpl-grid');
  grid.id = 'aiTplSingle';
  const tools = el('div', 'ai-tools');
  tools.append(searchBox('single'), button('ai-btn', AI_TEXT.addLotto, () => void addLotto()),
    button('ai-btn ai-primary', AI_TEXT.startSingle, () => void aiGenerateSingle(), 'aiGoSingle'));
  s.append(el('p', 'ai-lead', AI_TEXT.singleLead), heading(AI_TEXT.pickTpl), grid, heading(AI_TEXT.pickLotto), tools,
    buildPicker('single', pickerActions));
  return s;
}

function batchSection(): HTMLElement {
  const s = el('div', 'ai-section ai-batch');
  s.id = SECTION_IDS.batch;
  const main = el('div', 'ai-main');
  const folderRow = el('div', 'ai-folder');
  const label = el('span', 'ai-folder-label');
  label.id = 'aiFolderLabel';
  folderRow.append(el('strong', '', AI_TEXT.folderHead), button('ai-btn', AI_TEXT.chooseFolder, () => void chooseBatchFolder(), 'aiChooseFolder'), label);
  const goRow = el('div', 'ai-go');
  const status = el('span', 'ai-status');
  status.id = 'aiBatchStatus';
  status.setAttribute('role', 'status');
  goRow.append(button('ai-btn ai-primary', AI_TEXT.createAll, () => void batchGenerate(), 'aiBatchGo'), status);
  const hint = el('p', 'ai-hint');
  hint.append(AI_TEXT.hintBefore, el('b', '', dateFolderName(new Date())), AI_TEXT.hintAfter);
  const grid = el('div', 'ai-tpl-grid');
  grid.id = 'aiTplBatch';
  const tools = el('div', 'ai-tools');
  tools.append(searchBox('batch'), button('ai-btn', AI_TEXT.addLotto, () => void addLotto()));
  main.append(el('p', 'ai-lead', AI_TEXT.batchLead), folderRow, goRow, hint, heading(AI_TEXT.pickTpl), grid,
    heading(AI_TEXT.pickLottos), tools, buildPicker('batch', pickerActions));
  const side = el('aside', 'ai-side');
  const panel = el('div', 'ai-sel');
  panel.id = 'aiSelPanel';
  const listButtons = el('div', 'ai-sel-buttons');
  listButtons.append(button('ai-btn', AI_TEXT.saveList, saveBatchSel, 'aiSaveSel'),
    button('ai-btn', AI_TEXT.loadList, loadBatchSel, 'aiLoadSel'), button('ai-btn', AI_TEXT.clearList, clearBatchSel, 'aiClearSel'));
  side.append(panel, listButtons);
  s.append(main, side);
  return s;
}

function autoSection(): HTMLElement {
  const s = el('div', 'ai-section');
  s.id = SECTION_IDS.auto;
  return s;
}

/** The auto tab's content comes from auto-send when it is present. */
function drawAuto(): void {
  const pane = document.getElementById(SECTION_IDS.auto);
  if (!pane) return;
  const auto = globalThis as {
    renderAutoUI?: (container: HTMLElement) => void;
    refreshLineGroups?: (quiet: boolean) => Promise<void>;
    showLineBetaNotice?: () => void;
  };
  if (typeof auto.renderAutoUI === 'function') {
    try {
      auto.renderAutoUI(pane);
      // The linked groups are reloaded quietly and the once-per-run notice shows.
      void auto.refreshLineGroups?.(true)?.catch((e: unknown) => console.error('linked groups', e));
      auto.showLineBetaNotice?.();
    } catch (e) {
      console.error('auto tab failed', e);
    }
  } else if (!pane.childElementCount) {
    pane.append(el('div', 'ai-auto-empty'));
  }
}

/** Shows one tab's section; the auto tab is drawn afresh each time it is shown. */
export function setAiMode(mode: AiMode): void {
  if (!MODES.includes(mode)) return;
  ai.mode = mode;
  for (const m of MODES) {
    const section = document.getElementById(SECTION_IDS[m]);
    if (section) section.hidden = m !== mode;
    document.querySelector(`.ai-tab[data-mode="${m}"]`)?.classList.toggle('active', m === mode);
  }
  if (mode === 'auto') drawAuto();
}

async function fillGrids(thisBuild: number): Promise<void> {
  let list: Awaited<ReturnType<typeof userTemplates>> = [];
  try {
    list = await userTemplates();
  } catch (e) {
    console.error('templates for the AI view', e);
  }
  if (thisBuild !== build) return;
  const single = document.getElementById('aiTplSingle');
  const batch = document.getElementById('aiTplBatch');
  if (single) fillTplCards(single, list, ai.tplSingle, (id) => (ai.tplSingle = id));
  if (batch) fillTplCards(batch, list, ai.tplBatch, (id) => (ai.tplBatch = id));
}

/** Rebuilds the whole view; resolves once the template cards are shown. */
export function renderAIView(): Promise<void> {
  const view = document.getElementById('view-ai');
  if (!view) return Promise.resolve();
  ai.tplSingle = null;
  ai.tplBatch = null;
  ai.lottoSingle = null;
  const tabs = el('div', 'ai-tabs');
  const labels: Record<AiMode, string> = { single: AI_TEXT.tabSingle, batch: AI_TEXT.tabBatch, auto: AI_TEXT.tabAuto };
  for (const m of MODES) {
    const tab = button('ai-tab', labels[m], () => setAiMode(m));
    tab.dataset.mode = m;
    if (m === 'auto') tab.append(el('span', 'ai-beta', AI_TEXT.beta));
    tabs.append(tab);
  }
  view.replaceChildren(el('h2', 'view-heading', AI_TEXT.heading), tabs, singleSection(), batchSection(), autoSection());
  restoreBatchUI();
  setAiMode(ai.mode);
  build += 1;
  return fillGrids(build);
}
