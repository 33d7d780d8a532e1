// The lottery pickers of single and batch mode: categories with their chips, the
// search filter, and the marks of chosen chips.
import { custName, currentCats } from './lottoStore';
import { button, el } from './dom';
import { flagNode } from './flags';
import { matchesQuery } from './selection';
import { AI_TEXT } from './texts';

export type PickerMode = 'single' | 'batch';

export interface PickerActions {
  press(chip: HTMLElement, mode: PickerMode): void;
  selectCat(index: number): void;
  rename(name: string): void;
  remove(name: string): void;
}

export const PICKER_IDS: Record<PickerMode, string> = { single: 'aiPickerSingle', batch: 'aiPickerBatch' };

function chip(name: string, added: boolean, mode: PickerMode, actions: PickerActions): HTMLElement {
  const c = el('button', 'lotto-chip');
  c.type = 'button';
  c.dataset.name = name;
  const label = el('span', 'lotto-chip-name', custName(name));
  const act = el('span', 'lotto-chip-act', added ? '✕' : '✎');
  act.title = added ? AI_TEXT.deleteTip : AI_TEXT.renameTip;
  act.addEventListener('click', (e) => {
    e.stopPropagation();
    if (added) actions.remove(name);
    else actions.rename(name);
  });
  c.append(flagNode(name), label, act);
  c.addEventListener('click', () => actions.press(c, mode));
  return c;
}

/** Builds the picker of one mode with every category of the catalogue. */
export function buildPicker(mode: PickerMode, actions: PickerActions): HTMLElement {
  const picker = el('div', 'lotto-picker');
  picker.id = PICKER_IDS[mode];
  picker.dataset.mode = mode;
  currentCats().forEach((cat, index) => {
    const box = el('div', 'lotto-cat');
    box.dataset.cat = String(index);
    const head = el('div', 'lotto-cat-head');
    head.append(el('span', 'lotto-cat-label', cat.label), el('span', 'lotto-cat-count', String(cat.names.length)));
    if (mode === 'batch') head.append(button('lotto-cat-all', AI_TEXT.selectCat, () => actions.selectCat(index)));
    const chips = el('div', 'lotto-chips');
    chips.append(...cat.names.map((n) => chip(n, !!cat.added, mode, actions)));
    box.append(head, chips);
    picker.append(box);
  });
  return picker;
}

export function chipsOf(picker: HTMLElement | null): HTMLElement[] {
  return picker ? [...picker.querySelectorAll<HTMLElement>('.lotto-chip')] : [];
}

/** Marks exactly the chips whose lottery is chosen. */
export function markChips(picker: HTMLElement | null, chosen: ReadonlySet<string>): void {
  for (const c of chipsOf(picker)) c.classList.toggle('on', chosen.has(c.dataset.name ?? ''));
}

/** Shows the chips that match the query; a category with none shown is hidden whole. */
export function filterPicker(picker: HTMLElement | null, query: string): void {
  if (!picker) return;
  for (const box of picker.querySelectorAll<HTMLElement>('.lotto-cat')) {
    let shown = 0;
    for (const c of chipsOf(box)) {
      const name = c.dataset.name ?? '';
      const visible = matchesQuery(query, name, custName(name));
      c.hidden = !visible;
      if (visible) shown += 1;
    }
    box.hidden = shown === 0;
  }
}

/** Shows a new display name on every chip of that lottery. */
export function relabelChips(name: string, display: string): void {
  for (const mode of ['single', 'batch'] as const) {
    for (const c of chipsOf(document.getElementById(PICKER_IDS[mode]))) {
      if (c.dataset.name === name) {
        const label = c.querySelector('.lotto-chip-name');
        if (label) label.textContent = display;
      }
    }
  }
}
