// The lottery operations of the AI view: choosing in the pickers, whole
// categories, the selection panel and its saved list, search, and adding,
// deleting and renaming lotteries.
import { uiPrompt } from '../shell/modal';
import { toast } from '../shell/toast';
import { currentCats, custName, readSavedList, removeAdded, storeAdded, storeCustomName, storeSavedList } from './lottoStore';
import { button, el } from './dom';
import { flagNode } from './flags';
import { refreshFolderLabel } from './folderLabel';
import { PICKER_IDS, buildPicker, chipsOf, filterPicker, markChips, relabelChips, type PickerMode } from './picker';
import { toggled, withCategory, without } from './selection';
import { ai } from './state';
import { AI_MSG, AI_TEXT } from './texts';

const picker = (mode: PickerMode) => document.getElementById(PICKER_IDS[mode]);

export const pickerActions = {
  press: (chip: HTMLElement, mode: PickerMode) => toggleLotto(chip, mode),
  selectCat: (index: number) => selectCat(index),
  rename: (name: string) => editLottoName(name),
  remove: (name: string) => delLotto(name),
};

/** Single mode chooses the pressed lottery; batch mode toggles it in the selection. */
export function toggleLotto(chip: HTMLElement, mode: PickerMode): void {
  const name = chip.dataset.name ?? '';
  if (!name) return;
  if (mode === 'single') {
    for (const c of chipsOf(picker('single'))) c.classList.remove('on');
    chip.classList.add('on');
    ai.lottoSingle = name;
    return;
  }
  const on = !chip.classList.contains('on');
  chip.classList.toggle('on', on);
  ai.batchSel = toggled(ai.batchSel, name, on);
  renderSelList();
}

export function selectCat(index: number): void {
  const cat = currentCats()[index];
  if (!cat) return;
  ai.batchSel = withCategory(ai.batchSel, cat.names);
  restoreBatchUI();
  toast(AI_MSG.catChosen(cat.names.length));
}

export function filterLotto(mode: PickerMode, query: string): void {
  filterPicker(picker(mode), query);
}

export function renderSelList(): void {
  const panel = document.getElementById('aiSelPanel');
  if (!panel) return;
  const head = el('div', 'ai-sel-head');
  head.append(el('span', '', AI_TEXT.selHead), el('span', 'ai-sel-count', String(ai.batchSel.length)));
  const list = el('div', 'ai-sel-list');
  if (!ai.batchSel.length) list.append(el('div', 'ai-sel-empty', AI_TEXT.selEmpty));
  for (const name of ai.batchSel) {
    const row = el('div', 'ai-sel-row');
    row.dataset.name = name;
    const label = el('span', 'ai-sel-name', custName(name));
    label.title = custName(name);
    row.append(flagNode(name), label, button('ai-sel-x', '✕', () => removeSel(name)));
    list.append(row);
  }
  panel.replaceChildren(head, list);
}

export function removeSel(name: string): void {
  ai.batchSel = without(ai.batchSel, name);
  for (const c of chipsOf(picker('batch'))) if (c.dataset.name === name) c.classList.remove('on');
  renderSelList();
}

/** Marks the batch picker's chips from the selection, redraws the panel and the folder label. */
export function restoreBatchUI(): void {
  markChips(picker('batch'), new Set(ai.batchSel));
  renderSelList();
  refreshFolderLabel();
}

export function saveBatchSel(): void {
  storeSavedList(ai.batchSel);
  toast(AI_MSG.listSaved(ai.batchSel.length));
}

export function loadBatchSel(): void {
  ai.batchSel = readSavedList();
  restoreBatchUI();
  toast(AI_MSG.listLoaded(ai.batchSel.length));
}

export function clearBatchSel(): void {
  ai.batchSel = [];
  restoreBatchUI();
}

/** Rebuilds both pickers where shown (searches start over) and re-applies the marks. */
export function refreshLottoPickers(): void {
  for (const mode of ['single', 'batch'] as const) {
    const old = picker(mode);
    if (!old) continue;
    old.replaceWith(buildPicker(mode, pickerActions));
    const search = document.getElementById(mode === 'single' ? 'aiSearchSingle' : 'aiSearchBatch') as HTMLInputElement | null;
    if (search) search.value = '';
  }
  if (ai.lottoSingle) markChips(picker('single'), new Set([ai.lottoSingle]));
  restoreBatchUI();
}

export async function addLotto(): Promise<void> {
  const answer = await uiPrompt({ title: AI_MSG.addTitle, label: AI_MSG.addLabel, okText: AI_MSG.addOk });
  const name = (answer ?? '').trim();
  if (!name) return;
  if (!storeAdded(name)) {
    toast(AI_MSG.exists);
    return;
  }
  refreshLottoPickers();
  toast(AI_MSG.added(name));
}

export function delLotto(name: string): void {
  removeAdded(name);
  ai.batchSel = without(ai.batchSel, name);
  if (ai.lottoSingle === name) ai.lottoSingle = null;
  refreshLottoPickers();
}

/** Asks with the plain question; an empty answer goes back to the catalogue name. */
export function editLottoName(name: string): void {
  const answer = window.prompt(AI_MSG.renameQuestion, custName(name));
  if (answer === null) return;
  const display = storeCustomName(name, answer);
  relabelChips(name, display);
  renderSelList();
  toast(AI_MSG.renamed(display));
}
