// The style panel: shows the primary selection's look and applies every change to
// all selected elements at once (text and date format to the primary only).
import { byId } from '../shell/dom';
import { DATE_FORMATS } from '../sheet';
import { setFontButton } from './fontPicker';
import { closeTypingStep } from './history';
import { lastFont } from './lastFont';
import { primaryElement } from './selection';
import { editor } from './state';
import { bumpSize, delSel, dupSel, setStyleSync, toggleLock, updSel } from './styleOps';

const HEX6 = /^#[0-9a-fA-F]{6}$/;

/** Shows the style tab ("num") or the add tab ("add"). */
export function switchTab(tab: string): void {
  const which = tab === 'add' ? 'add' : 'num';
  document.querySelectorAll<HTMLElement>('.el-tab').forEach((b) => b.classList.toggle('active', b.dataset.tab === which));
  const num = byId('tabNum');
  const add = byId('tabAdd');
  if (num) num.hidden = which !== 'num';
  if (add) add.hidden = which !== 'add';
}

/** Sets a control unless the user is typing in it. */
function setValue(id: string, value: string): void {
  const input = byId<HTMLInputElement | HTMLSelectElement>(id);
  if (input && document.activeElement !== input) input.value = value;
}

function setColor(pickId: string, textId: string | null, value: unknown): void {
  const c = String(value ?? '');
  if (HEX6.test(c)) setValue(pickId, c.toLowerCase());
  if (textId) setValue(textId, c);
}

function setChecked(id: string, on: boolean): void {
  const box = byId<HTMLInputElement>(id);
  if (box) box.checked = on;
}

function markAlign(align: unknown): void {
  const a = align === 'left' || align === 'right' ? align : 'center';
  document.querySelectorAll<HTMLElement>('.st-align [data-align]').forEach((b) => b.classList.toggle('active', b.dataset.align === a));
}

/** The size box follows the primary's size, rounded. */
export function showSizeValue(size: unknown): void {
  const n = Number(size);
  if (Number.isFinite(n)) setValue('stSize', String(Math.round(n)));
}

/** Keeps the controls in step with a value just applied. */
function syncControl(k: string, v: unknown): void {
  switch (k) {
    case 'color': setColor('stColor', 'stColorText', v); break;
    case 'strokeColor': setColor('stStrokeColor', null, v); break;
    case 'shadowColor': setColor('stShadowColor', null, v); break;
    case 'align': markAlign(v); break;
    case 'fontSize': showSizeValue(v); break;
    case 'locked': setChecked('stLock', !!v); break;
    default: showStyle();
  }
}

/** Scrolls the left panel so that the style section's top is in sight (short windows). */
function revealStylePanel(): void {
  const scroller = byId('dzLeftScroll');
  const section = byId('secLayout');
  if (!scroller || !section) return;
  const top = section.getBoundingClientRect().top - scroller.getBoundingClientRect().top;
  // In sight when its heading and the first controls show.
  if (top >= 0 && top <= scroller.clientHeight - 160) return;
  scroller.scrollTop += top - 4;
}

let shownKey = '';

/** Fills the style panel from the primary selection. */
export function showStyle(): void {
  shownKey = selectionKey();
  const el = primaryElement();
  const controls = byId('styleControls');
  const hint = byId('styleHint');
  if (!controls || !hint) return;
  if (!el) {
    controls.hidden = true;
    hint.hidden = false;
    setFontButton(lastFont());
    return;
  }
  switchTab('num');
  const wasHidden = controls.hidden;
  controls.hidden = false;
  hint.hidden = true;
  if (wasHidden) revealStylePanel();
  const multi = byId('styleMulti');
  if (multi) {
    multi.hidden = editor.selIds.length < 2;
    multi.textContent = '✎ กำลังแก้ ' + editor.selIds.length + ' รายการพร้อมกัน';
  }
  const isText = el.type === 'text';
  const styled = el.type === 'text' || el.type === 'animal';
  const show = (id: string, on: boolean) => {
    const row = byId(id);
    if (row) row.hidden = !on;
  };
  show('rowText', isText);
  show('rowAlign', isText);
  show('rowDateFmt', isText && el.role === 'date');
  show('rowStyles', styled);
  if (el.type === 'text') {
    setValue('stText', String(el.text ?? ''));
    setValue('stDateFmt', el.dateFmt && DATE_FORMATS.some((f) => f.key === el.dateFmt) ? el.dateFmt : 'full_be');
    markAlign(el.align);
  }
  if (el.type === 'text' || el.type === 'animal') {
    setFontButton(String(el.fontFamily ?? lastFont()));
    setValue('stWeight', String(el.weight ?? '700'));
    showSizeValue(el.fontSize);
    setColor('stColor', 'stColorText', el.color);
    setChecked('stStrokeOn', !!el.strokeOn);
    setColor('stStrokeColor', null, el.strokeColor);
    setValue('stStrokeWidth', String(el.strokeWidth ?? ''));
    setChecked('stShadowOn', !!el.shadowOn);
    setColor('stShadowColor', null, el.shadowColor);
    setValue('stShadowBlur', String(el.shadowBlur ?? ''));
  }
  setChecked('stLock', !!el.locked);
}

function selectionKey(): string {
  return editor.selIds.join(',') + '|' + String(editor.selId);
}

/** After a redraw: refills the panel only when the selection changed meanwhile (for example after adding). */
export function showStyleIfSelectionChanged(): void {
  if (selectionKey() !== shownKey) showStyle();
}

/** A typed number, or nothing when the box holds no number. */
function typedNumber(input: HTMLInputElement): number | null {
  if (input.value.trim() === '') return null;
  const n = Number(input.value);
  return Number.isFinite(n) ? n : null;
}

export function mountStylePanel(): void {
  document.querySelectorAll<HTMLElement>('.el-tab').forEach((b) => {
    b.addEventListener('click', () => switchTab(b.dataset.tab ?? 'num'));
  });
  const fmt = byId<HTMLSelectElement>('stDateFmt');
  if (fmt) {
    for (const f of DATE_FORMATS) {
      const o = document.createElement('option');
      o.value = f.key;
      o.textContent = f.label;
      fmt.appendChild(o);
    }
    fmt.addEventListener('change', () => updSel('dateFmt', fmt.value));
  }
  const on = <T extends HTMLElement>(id: string, type: string, fn: (el: T) => void) => {
    const el = byId<T>(id);
    el?.addEventListener(type, () => fn(el));
  };
  on<HTMLInputElement>('stText', 'input', (el) => updSel('text', el.value));
  on('stText', 'blur', closeTypingStep);
  on<HTMLSelectElement>('stWeight', 'change', (el) => updSel('weight', el.value));
  on('stSizeDown', 'click', () => bumpSize(-4));
  on('stSizeUp', 'click', () => bumpSize(4));
  const numberBox = (id: string, field: string) =>
    on<HTMLInputElement>(id, 'change', (el) => {
      const n = typedNumber(el);
      if (n === null) showStyle();
      else updSel(field, n);
    });
  numberBox('stSize', 'fontSize');
  numberBox('stStrokeWidth', 'strokeWidth');
  numberBox('stShadowBlur', 'shadowBlur');
  on<HTMLInputElement>('stColor', 'input', (el) => updSel('color', el.value));
  on<HTMLInputElement>('stColorText', 'change', (el) => updSel('color', el.value));
  on<HTMLInputElement>('stStrokeOn', 'change', (el) => updSel('strokeOn', el.checked));
  on<HTMLInputElement>('stStrokeColor', 'input', (el) => updSel('strokeColor', el.value));
  on<HTMLInputElement>('stShadowOn', 'change', (el) => updSel('shadowOn', el.checked));
  on<HTMLInputElement>('stShadowColor', 'input', (el) => updSel('shadowColor', el.value));
  document.querySelectorAll<HTMLElement>('.st-align [data-align]').forEach((b) => {
    b.addEventListener('click', () => updSel('align', b.dataset.align));
  });
  on('stLock', 'change', () => toggleLock());
  on('stDup', 'click', () => dupSel());
  on('stDel', 'click', () => delSel());
  setStyleSync(syncControl);
}
