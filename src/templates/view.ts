// The templates view: the import button, the presets grid and the current user's
// templates. Names and thumbnails come from records and files of others: names
// are set as text, thumbnails only as picture data addresses.
import { TPL_ACCEPT, TPL_TEXT } from './texts';
import type { TemplateRecord } from './records';

export interface ViewActions {
  presets(): TemplateRecord[];
  mine(): TemplateRecord[];
  usePreset(id: number): void;
  exportPreset(id: number): void;
  delPreset(id: number): void;
  useMine(id: number): void;
  makePreset(id: number): void;
  exportMine(id: number): void;
  delMine(id: number): void;
  importFile(file: File | undefined): void;
}

const SAFE_THUMB = /^data:image\//i;

function el<K extends keyof HTMLElementTagNameMap>(tag: K, cls = '', text?: string): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  if (cls) node.className = cls;
  if (text !== undefined) node.textContent = text;
  return node;
}

function button(cls: string, text: string, onClick: () => void, tip?: string): HTMLButtonElement {
  const b = el('button', cls, text);
  b.type = 'button';
  if (tip) b.title = tip;
  b.addEventListener('click', onClick);
  return b;
}

function card(rec: TemplateRecord, actions: HTMLElement[]): HTMLElement {
  const box = el('div', 'tpl-card');
  box.dataset.id = String(rec.id);
  const frame = el('div', 'tpl-thumb');
  if (typeof rec.thumb === 'string' && SAFE_THUMB.test(rec.thumb)) {
    const img = el('img');
    img.alt = '';
    img.decoding = 'async';
    img.loading = 'lazy';
    img.src = rec.thumb;
    frame.appendChild(img);
  }
  const name = typeof rec.name === 'string' ? rec.name : String(rec.name ?? '');
  const label = el('div', 'tpl-name', name);
  label.title = name;
  const row = el('div', 'tpl-actions');
  row.append(...actions);
  box.append(frame, label, row);
  return box;
}

function grid(items: HTMLElement[], emptyText: string, cls: string): HTMLElement {
  const g = el('div', 'tpl-grid ' + cls);
  if (items.length) g.append(...items);
  else g.appendChild(el('p', 'tpl-empty', emptyText));
  return g;
}

/** The view's fixed parts, once: heading, lead line, import button and the hidden chooser. */
export function mountTemplatesView(section: HTMLElement, actions: ViewActions): void {
  const head = el('div', 'tpl-head');
  const titles = el('div');
  titles.append(el('h2', 'view-heading', TPL_TEXT.heading), el('p', 'tpl-lead', TPL_TEXT.lead));
  const picker = el('input');
  picker.type = 'file';
  picker.id = 'tplFileInput';
  picker.accept = TPL_ACCEPT;
  picker.hidden = true;
  picker.addEventListener('change', () => {
    const file = picker.files?.[0];
    // Cleared at once, so that choosing the same file again imports it again.
    picker.value = '';
    actions.importFile(file);
  });
  const importBox = el('div', 'tpl-import');
  importBox.append(
    button('btn primary', TPL_TEXT.importBtn, () => picker.click()),
    el('span', 'tpl-hint', TPL_TEXT.importHint),
    picker,
  );
  head.append(titles, importBox);
  const body = el('div', 'tpl-body');
  body.id = 'tplBody';
  section.replaceChildren(head, body);
}

/** Rebuilds both grids from the given records. */
export function fillTemplatesView(section: HTMLElement, actions: ViewActions): void {
  const body = section.querySelector<HTMLElement>('#tplBody');
  if (!body) return;
  const presetCards = actions.presets().map((p) =>
    card(p, [
      button('btn primary tpl-use', TPL_TEXT.use, () => actions.usePreset(p.id)),
      button('btn ghost tpl-icon tpl-export', '📤', () => actions.exportPreset(p.id), TPL_TEXT.exportTip),
      button('btn ghost tpl-icon tpl-del', '🗑️', () => actions.delPreset(p.id), TPL_TEXT.deleteTip),
    ]));
  const myCards = actions.mine().map((t) =>
    card(t, [
      button('btn primary tpl-use', TPL_TEXT.open, () => actions.useMine(t.id)),
      button('btn ghost tpl-icon tpl-star', '⭐', () => actions.makePreset(t.id), TPL_TEXT.presetTip),
      button('btn ghost tpl-icon tpl-export', '📤', () => actions.exportMine(t.id), TPL_TEXT.exportTip),
      button('btn ghost tpl-icon tpl-del', '🗑️', () => actions.delMine(t.id), TPL_TEXT.deleteTip),
    ]));
  body.replaceChildren(
    el('h3', 'tpl-section', TPL_TEXT.presetsHeading),
    grid(presetCards, TPL_TEXT.presetsEmpty, 'tpl-presets'),
    el('h3', 'tpl-section', TPL_TEXT.mineHeading),
    grid(myCards, TPL_TEXT.mineEmpty, 'tpl-mine'),
  );
}
