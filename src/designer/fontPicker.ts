// The font picker: a button showing the family in its own face, and a list of the
// catalogue's families, each name and sample written in that family. Picking
// remembers the family for new elements and hands it to the picker's owner.
import { FONTS, fontSample, fontStack } from '../sheet';
import { lastFont, rememberFont } from './lastFont';

type PickHandler = (family: string) => void;

interface Picker {
  container: HTMLElement;
  root: HTMLElement;
  button: HTMLButtonElement;
  list: HTMLElement;
  onPick: PickHandler;
}

const pickers: Picker[] = [];
let outsideWatch = false;
let defaultHandler: PickHandler = () => undefined;

/** What a pick does in pickers filled at start-up (the style panel applies it to the selection). */
export function onFontPicked(handler: PickHandler): void {
  defaultHandler = handler;
}

function showOnButton(button: HTMLButtonElement, family: string): void {
  const name = document.createElement('span');
  name.className = 'font-pick-name';
  name.style.fontFamily = fontStack(family);
  name.textContent = family;
  const caret = document.createElement('span');
  caret.className = 'font-pick-caret';
  caret.textContent = '▾';
  button.replaceChildren(name, caret);
  button.dataset.family = family;
}

/** Shows a family on every picker's button (the last font, or the selected element's). */
export function setFontButton(family: string): void {
  for (const p of pickers) showOnButton(p.button, family);
}

function closeAll(except?: Picker): void {
  for (const p of pickers) {
    if (p === except) continue;
    p.list.hidden = true;
    p.button.setAttribute('aria-expanded', 'false');
  }
}

function watchOutsideClicks(): void {
  if (outsideWatch) return;
  outsideWatch = true;
  document.addEventListener(
    'pointerdown',
    (e) => {
      const target = e.target as Node | null;
      for (const p of pickers) {
        if (!p.list.hidden && !(target && p.root.contains(target))) {
          p.list.hidden = true;
          p.button.setAttribute('aria-expanded', 'false');
        }
      }
    },
    true,
  );
}

function pickerOf(el: Element | null): Picker | undefined {
  return pickers.find((p) => p.root === el?.closest('.font-picker'));
}

/** Opens or closes a picker's list (the first picker when none is named). */
export function toggleFontList(target?: Element | null): void {
  const p = (target ? pickerOf(target) : undefined) ?? pickers.find((q) => q.root.isConnected) ?? pickers[0];
  if (!p) return;
  const open = p.list.hidden;
  closeAll();
  p.list.hidden = !open;
  p.button.setAttribute('aria-expanded', String(open));
  if (open) p.list.querySelector<HTMLElement>(`[data-family="${CSS.escape(p.button.dataset.family ?? '')}"]`)?.scrollIntoView({ block: 'nearest' });
}

/**
 * Picks a family: remembers it as the last font, shows it on the buttons, closes
 * the lists, and hands it to the picker's owner (the first picker's when called
 * from outside a picker).
 */
export function pickFont(family: string, from?: Element | null): void {
  if (typeof family !== 'string' || !family) return;
  rememberFont(family);
  setFontButton(family);
  closeAll();
  const p = (from ? pickerOf(from) : undefined) ?? pickers.find((q) => q.root.isConnected);
  (p?.onPick ?? defaultHandler)(family);
}

function listEntry(family: string): HTMLElement {
  const item = document.createElement('button');
  item.type = 'button';
  item.className = 'font-item';
  item.dataset.family = family;
  item.setAttribute('role', 'option');
  const stack = fontStack(family);
  const name = document.createElement('div');
  name.className = 'font-item-name';
  name.style.fontFamily = stack;
  name.textContent = family;
  const sample = document.createElement('div');
  sample.className = 'font-item-sample';
  sample.style.fontFamily = stack;
  sample.textContent = fontSample(family);
  item.append(name, sample);
  return item;
}

/** Builds a picker into `container`; `onPick` receives every family picked in it. */
export function mountFontPicker(container: HTMLElement, onPick: PickHandler): void {
  const root = document.createElement('div');
  root.className = 'font-picker';
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'font-pick-btn';
  button.setAttribute('aria-haspopup', 'listbox');
  button.setAttribute('aria-expanded', 'false');
  const list = document.createElement('div');
  list.className = 'font-list';
  list.setAttribute('role', 'listbox');
  list.hidden = true;
  list.append(...FONTS.map((f) => listEntry(f.family)));
  root.append(button, list);
  container.replaceChildren(root);

  // A mount filled again replaces its earlier picker.
  const old = pickers.findIndex((p) => p.container === container);
  if (old >= 0) pickers.splice(old, 1);
  const picker: Picker = { container, root, button, list, onPick };
  pickers.push(picker);
  showOnButton(button, lastFont());

  button.addEventListener('click', () => toggleFontList(button));
  list.addEventListener('click', (e) => {
    const item = (e.target as Element | null)?.closest<HTMLElement>('.font-item');
    if (item?.dataset.family) pickFont(item.dataset.family, item);
  });
  watchOutsideClicks();
}

/** Fills every font-picker mount of the page (at start-up). */
export function buildFontList(): void {
  document.querySelectorAll<HTMLElement>('#fontPickerMount, [data-font-picker]').forEach((mount) => {
    mountFontPicker(mount, (family) => defaultHandler(family));
  });
}
