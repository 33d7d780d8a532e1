// The slip panel's status line: a text (normal or error style), a progress bar with
// its label and percent, or a sweeping bar while a service is asked.
import { slipProgressPercent } from '../slipCard';
import { $, el } from './el';

export const START_TEXT_OFF = 'คลิกขวาที่สลิป → <b>Copy image</b> → กดปุ่มวาง';
export const START_TEXT_API = 'อัปโหลดสลิปตรวจสอบข้อมูลกับธนาคารอัตโนมัติ';

function line(): HTMLElement | null {
  const s = $('slipStatus');
  if (s) s.hidden = false;
  return s;
}

/** A plain status text; `error` gives the error style. */
export function setStatus(text: string, error = false): void {
  const s = line();
  if (!s) return;
  s.className = 'slip-status' + (error ? ' err' : '');
  s.textContent = text;
}

/** The fixed start text of a mode (it carries a bold part). */
export function setStartText(mode: 'off' | 'api'): void {
  const s = line();
  if (!s) return;
  s.className = 'slip-status';
  if (mode === 'api') s.textContent = START_TEXT_API;
  else s.innerHTML = START_TEXT_OFF;
}

export function hideStatus(): void {
  const s = $('slipStatus');
  if (s) s.hidden = true;
}

/** Determinate progress: the bar is built once and then only updated. */
export function slipSetProgress(fraction: number, label: string): void {
  const s = line();
  if (!s) return;
  const pct = slipProgressPercent(fraction);
  let fill = s.querySelector<HTMLElement>('.slip-prog-fill');
  if (!fill || s.querySelector('.slip-prog-sweep')) {
    s.className = 'slip-status';
    fill = el('div', { class: 'slip-prog-fill' });
    s.replaceChildren(
      el('div', { class: 'slip-prog' }, fill),
      el('div', { class: 'slip-prog-text' }, el('span', { class: 'slip-prog-label' }), el('span', { class: 'slip-prog-pct' })),
    );
  }
  fill.style.width = pct + '%';
  s.querySelector('.slip-prog-label')!.textContent = label;
  s.querySelector('.slip-prog-pct')!.textContent = pct + '%';
}

/** Indeterminate progress while waiting for a service. */
export function slipSetLoading(label: string): void {
  const s = line();
  if (!s) return;
  s.className = 'slip-status';
  s.replaceChildren(
    el('div', { class: 'slip-prog' }, el('div', { class: 'slip-prog-fill slip-prog-sweep' })),
    el('div', { class: 'slip-prog-text' }, el('span', { class: 'slip-prog-label' }, label)),
  );
}
