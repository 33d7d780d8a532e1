// The Thai calendar drawn in the shared modal area.
import { calMonth, calShift, CAL_WEEKDAYS } from './thaiCalendar';
import { openBooksModal } from './modalArea';

let shown = Date.now();
let onPick: ((dayMs: number) => void) | null = null;

function closeCal(): void {
  onPick = null;
  document.getElementById('thaiCal')?.remove();
}

function draw(): void {
  const m = calMonth(shown);
  const card = document.querySelector<HTMLElement>('#thaiCal .books-cal');
  if (!card) return;
  const head = document.createElement('div');
  head.className = 'cal-head';
  const prev = Object.assign(document.createElement('button'), { type: 'button', className: 'cal-nav', textContent: '‹' });
  const next = Object.assign(document.createElement('button'), { type: 'button', className: 'cal-nav', textContent: '›' });
  prev.addEventListener('click', () => calNav(-1));
  next.addEventListener('click', () => calNav(1));
  const title = Object.assign(document.createElement('div'), { className: 'cal-title', textContent: m.title });
  head.append(prev, title, next);
  const grid = document.createElement('div');
  grid.className = 'cal-grid';
  for (const w of CAL_WEEKDAYS) grid.appendChild(Object.assign(document.createElement('div'), { className: 'cal-wd', textContent: w }));
  for (const day of m.cells) {
    if (day === null) {
      grid.appendChild(Object.assign(document.createElement('div'), { className: 'cal-blank' }));
      continue;
    }
    const b = Object.assign(document.createElement('button'), { type: 'button', className: 'cal-day', textContent: String(day) });
    if (day === m.today) b.classList.add('today');
    b.dataset.day = String(day);
    b.addEventListener('click', () => calPick(day));
    grid.appendChild(b);
  }
  const close = Object.assign(document.createElement('button'), { type: 'button', className: 'btn ghost cal-close', textContent: 'ปิด' });
  close.addEventListener('click', closeCal);
  card.replaceChildren(head, grid, close);
}

/** Shows the calendar at the month of `time` (now when absent); `fn` gets the picked day's local midnight. */
export function openThaiCal(time: number | undefined, fn: (dayMs: number) => void): void {
  shown = typeof time === 'number' && Number.isFinite(time) ? time : Date.now();
  openBooksModal('thaiCal', 'books-cal', () => (onPick = null));
  onPick = fn;
  draw();
}

export function calNav(delta: number): void {
  shown = calShift(shown, delta < 0 ? -1 : 1);
  draw();
}

export function calPick(day: number): void {
  const d = new Date(shown);
  const fn = onPick;
  closeCal();
  fn?.(new Date(d.getFullYear(), d.getMonth(), day).getTime());
}
