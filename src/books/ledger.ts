// The income and expense view: period dashboard, add dialog, deletion, slip bookings.
import { keepStoredAside, load, save } from '../shell/store';
import { keepsEverything } from '../shell/damaged';
import { isBlankAmount, parseAmount } from '../shell/amount';
import { byId } from '../shell/dom';
import { toast } from '../shell/toast';
import { escapeHtml, fmtBaht, fmtBaht0, beDate, todayISO } from './helpers';
import { BIN_ICON } from './icons';
import {
  LEDGER_CATS,
  LEDGER_KEY,
  LEDGER_METHODS,
  TYPE_LABEL,
  ldgColor,
  ldgNewId,
  ldgRepair,
  round2,
  type LedgerEntry,
  type LedgerType,
} from './ledgerModel';
import {
  ldgCatChgText,
  ldgChgText,
  ldgDaily,
  ldgInRange,
  ldgLatest,
  ldgPrevRange,
  ldgRange,
  ldgTotals,
  sharePct,
  type LdgPeriod,
  type Totals,
} from './ledgerCalc';
import { ldgDonut, ldgSpark, ldgTrend } from './ledgerCharts';

let period: LdgPeriod = 'month';
let pickedDay: string | null = null;
let catTab: LedgerType = 'in';
let addType: LedgerType = 'in';
/** The whole-range list: newest date first, or oldest first. */
let allNewestFirst = true;

const $ = byId;

/** The stored list; one that is no list, or whose repair dropped something, is kept aside first. */
export function ledgerGet(): LedgerEntry[] {
  const raw = load<unknown>(LEDGER_KEY, [], Array.isArray);
  const list = ldgRepair(raw);
  if (!keepsEverything(raw, list)) keepStoredAside(LEDGER_KEY);
  return list;
}

export function ledgerPut(list: LedgerEntry[]): boolean {
  return save(LEDGER_KEY, list);
}

function ledgerShowing(): boolean {
  const section = $('view-ledger');
  return !!section && section.getClientRects().length > 0;
}

/** Books a checked slip as today's income; callers check the amount first. */
export function ledgerAddIncome(amount: unknown, note?: string): LedgerEntry {
  const list = ledgerGet();
  const entry: LedgerEntry = {
    id: ldgNewId(),
    date: todayISO(),
    type: 'in',
    category: 'ขายสินค้า',
    note: note && String(note).trim() ? String(note) : 'รับเงินจากสลิป',
    amount: round2(amount),
    method: 'โอนเงิน',
  };
  list.push(entry);
  ledgerPut(list);
  if (ledgerShowing()) renderLedger();
  return entry;
}

/**
 * Deletes one entry (the first with the id, should two ever share one) at once; the
 * toast offers to undo it, which puts the entry back in its place.
 */
export function ledgerDel(id: string): void {
  const list = ledgerGet();
  const i = list.findIndex((e) => e.id === id);
  if (i >= 0) {
    const [gone] = list.splice(i, 1);
    ledgerPut(list);
    toast('ลบรายการแล้ว', { label: 'เลิกทำ', run: () => ledgerRestore(gone, i) });
  }
  renderLedger();
}

function ledgerRestore(entry: LedgerEntry, index: number): void {
  const list = ledgerGet();
  if (!list.some((e) => e.id === entry.id)) {
    list.splice(Math.min(index, list.length), 0, entry);
    ledgerPut(list);
  }
  renderLedger();
  toast('กู้คืนรายการแล้ว');
}

export function ldgSetPeriod(p: LdgPeriod): void {
  period = p;
  pickedDay = null;
  const day = $<HTMLInputElement>('ldgDay');
  if (day) day.value = '';
  renderLedger();
}

export function ldgPickDay(): void {
  const day = $<HTMLInputElement>('ldgDay');
  pickedDay = day?.value || null;
  renderLedger();
}

export function ldgCatTab(t: LedgerType): void {
  catTab = t;
  renderLedger();
}

interface CardSpec {
  title: string;
  icon: string;
  color: string;
  value: string;
  cur: number;
  prev: number;
  spark: number[] | null;
  sparkColor: string;
}

function cardHtml(c: CardSpec): string {
  const chg = ldgChgText(c.cur, c.prev);
  return (
    `<div class="ldg-card ldg-stat">` +
    `<div class="ldg-stat-top"><span class="ldg-stat-title">${c.title}</span>` +
    `<span class="ldg-stat-icon" style="background:${c.color}">${c.icon}</span></div>` +
    `<div class="ldg-stat-value">${escapeHtml(c.value)}</div>` +
    `<div class="ldg-stat-chg" style="color:${chg.color}">${chg.text}</div>` +
    (c.spark ? `<div class="ldg-stat-spark">${ldgSpark(c.spark, c.sparkColor)}</div>` : '') +
    `</div>`
  );
}

function renderCards(cur: Totals, prev: Totals, days: ReturnType<typeof ldgDaily>): string {
  const cards: CardSpec[] = [
    { title: 'รายรับทั้งหมด', icon: '↓', color: '#12a150', value: '฿' + fmtBaht(cur.inc), cur: cur.inc, prev: prev.inc, spark: days.map((d) => d.inc), sparkColor: '#22c55e' },
    { title: 'รายจ่ายทั้งหมด', icon: '↑', color: '#e5484d', value: '฿' + fmtBaht(cur.exp), cur: cur.exp, prev: prev.exp, spark: days.map((d) => d.exp), sparkColor: '#ef4444' },
    { title: 'กำไรสุทธิ', icon: '฿', color: '#3b82f6', value: '฿' + fmtBaht(cur.profit), cur: cur.profit, prev: prev.profit, spark: days.map((d) => d.inc - d.exp), sparkColor: '#3b82f6' },
    { title: 'รายการทั้งหมด', icon: '≡', color: '#f59e0b', value: cur.count + ' รายการ', cur: cur.count, prev: prev.count, spark: null, sparkColor: '' },
  ];
  return cards.map(cardHtml).join('');
}

function donutHtml(t: LedgerType, totals: Totals): string {
  const cats = totals.cats[t];
  const total = t === 'in' ? totals.inc : totals.exp;
  const legend = cats
    .map(
      (c) =>
        `<li><i class="books-dot" style="background:${ldgColor(t, c.name)}"></i><span class="ldg-leg-name">${escapeHtml(c.name)}</span>` +
        `<span class="ldg-leg-pct">${sharePct(c.sum, total)}%</span><span class="ldg-leg-sum">฿${fmtBaht0(c.sum)}</span></li>`,
    )
    .join('');
  const svg = ldgDonut(cats.map((c) => ({ value: c.sum, color: ldgColor(t, c.name) })), total);
  return `<div class="ldg-donut">${svg}</div><ul class="ldg-donut-legend">${legend}</ul>`;
}

function catRowsHtml(cur: Totals, prev: Totals): string {
  const total = catTab === 'in' ? cur.inc : cur.exp;
  return cur.cats[catTab]
    .map((c, i) => {
      const share = sharePct(c.sum, total);
      const chg = ldgCatChgText(c.sum, prev.cats[catTab][i].sum);
      return (
        `<tr><td><i class="books-dot" style="background:${ldgColor(catTab, c.name)}"></i>${escapeHtml(c.name)}</td>` +
        `<td>${c.count} รายการ</td><td>฿${fmtBaht0(c.sum)}</td>` +
        `<td><div class="ldg-bar"><div style="width:${share}%;background:${ldgColor(catTab, c.name)}"></div></div>${share}%</td>` +
        `<td style="color:${chg.color}">${chg.text}</td></tr>`
      );
    })
    .join('');
}

function entryRowsHtml(rows: LedgerEntry[]): string {
  if (!rows.length) return `<tr><td colspan="7" class="books-empty">ยังไม่มีรายการในช่วงนี้</td></tr>`;
  return rows
    .map(
      (e) =>
        `<tr><td class="ldg-date">${escapeHtml(beDate(e.date))}</td><td class="ldg-note">${escapeHtml(e.note)}</td><td>${escapeHtml(e.category)}</td>` +
        `<td><span class="ldg-badge ldg-badge-${e.type}">${TYPE_LABEL[e.type]}</span></td>` +
        `<td class="ldg-amt-${e.type}">฿${fmtBaht0(e.amount)}</td><td>${escapeHtml(e.method || '-')}</td>` +
        `<td class="ldg-del-cell"><button type="button" class="ldg-del" title="ลบ" aria-label="ลบ" data-id="${escapeHtml(e.id)}">${BIN_ICON}</button></td></tr>`,
    )
    .join('');
}

/** Every entry of the range, in a dialog, sorted by date either way. */
export function ldgShowAll(): void {
  const modal = $('ldgAllModal');
  if (!modal) return;
  modal.hidden = false;
  renderAll();
}

export function ldgCloseAll(): void {
  const modal = $('ldgAllModal');
  if (modal) modal.hidden = true;
}

export function ldgSortAll(): void {
  allNewestFirst = !allNewestFirst;
  renderAll();
}

function renderAll(): void {
  const modal = $('ldgAllModal');
  if (!modal || modal.hidden) return;
  const range = ldgRange(period, pickedDay, todayISO());
  const rows = ldgInRange(ledgerGet(), range, allNewestFirst);
  $('ldgAllRange')!.textContent = `${beDate(range.start)} – ${beDate(range.end)} · ${rows.length} รายการ`;
  $('ldgAllSort')!.textContent = allNewestFirst ? 'วันที่ ↓' : 'วันที่ ↑';
  $('ldgAllSort')!.title = allNewestFirst ? 'ใหม่สุดก่อน — กดเพื่อเรียงเก่าสุดก่อน' : 'เก่าสุดก่อน — กดเพื่อเรียงใหม่สุดก่อน';
  $('ldgAllBody')!.innerHTML = entryRowsHtml(rows);
}

/** Draws the dashboard for the current period from the stored list. */
export function renderLedger(): void {
  const cardsEl = $('ldgCards');
  if (!cardsEl) return;
  const list = ledgerGet();
  const range = ldgRange(period, pickedDay, todayISO());
  const prevRange = ldgPrevRange(range);
  const cur = ldgTotals(list, range);
  const prev = ldgTotals(list, prevRange);
  const days = ldgDaily(list, range);

  document.querySelectorAll<HTMLElement>('#ldgPeriods .ldg-period').forEach((b) => {
    b.classList.toggle('active', !pickedDay && b.dataset.period === period);
  });
  document.querySelectorAll<HTMLElement>('#ldgCatTabs .ldg-tab').forEach((b) => {
    b.classList.toggle('active', b.dataset.cat === catTab);
  });
  cardsEl.innerHTML = renderCards(cur, prev, days);
  $('ldgTrend')!.innerHTML = ldgTrend(days);
  $('ldgDonutIn')!.innerHTML = donutHtml('in', cur);
  $('ldgDonutOut')!.innerHTML = donutHtml('out', cur);
  $('ldgCatBody')!.innerHTML = catRowsHtml(cur, prev);
  $('ldgLatestBody')!.innerHTML = entryRowsHtml(ldgLatest(list, range));
  renderAll();
}

function fillCats(): void {
  const sel = $<HTMLSelectElement>('ldgCat');
  if (!sel) return;
  sel.replaceChildren(...LEDGER_CATS[addType].map((c) => new Option(c, c)));
}

/** Switches the add dialog between income and expense. */
export function ldgMType(t: LedgerType): void {
  addType = t;
  $('ldgTypeIn')?.classList.toggle('on', t === 'in');
  $('ldgTypeOut')?.classList.toggle('on', t === 'out');
  fillCats();
}

export function ldgOpenAdd(): void {
  const method = $<HTMLSelectElement>('ldgMethod');
  // The method list is filled once and keeps its last choice.
  if (method && !method.options.length) method.replaceChildren(...LEDGER_METHODS.map((m) => new Option(m, m)));
  ldgMType('in');
  $<HTMLInputElement>('ldgNote')!.value = '';
  $<HTMLInputElement>('ldgAmount')!.value = '';
  $('ldgAmount')!.classList.remove('books-invalid');
  $<HTMLInputElement>('ldgDate')!.value = todayISO();
  $('ldgAddModal')!.hidden = false;
  $<HTMLInputElement>('ldgAmount')!.focus();
}

export function ldgCloseAdd(): void {
  const modal = $('ldgAddModal');
  if (modal) modal.hidden = true;
}

export const NOT_AMOUNT_TOAST = '⚠️ จำนวนเงินต้องเป็นตัวเลข เช่น 1,500 หรือ 1,500.50';

export function ldgSaveAdd(): void {
  const field = $<HTMLInputElement>('ldgAmount');
  const text = field?.value ?? '';
  const typed = parseAmount(text);
  const invalid = typed === null && !isBlankAmount(text);
  field?.classList.toggle('books-invalid', invalid);
  if (invalid) {
    toast(NOT_AMOUNT_TOAST);
    field?.focus();
    return;
  }
  const amount = round2(typed ?? 0);
  if (!(amount > 0)) {
    toast('ใส่จำนวนเงินก่อน');
    return;
  }
  const category = $<HTMLSelectElement>('ldgCat')?.value || LEDGER_CATS[addType][0];
  const note = ($<HTMLInputElement>('ldgNote')?.value ?? '').trim();
  const list = ledgerGet();
  list.push({
    id: ldgNewId(),
    date: $<HTMLInputElement>('ldgDate')?.value || todayISO(),
    type: addType,
    category,
    note: note || category,
    amount,
    method: $<HTMLSelectElement>('ldgMethod')?.value ?? '',
  });
  ledgerPut(list);
  ldgCloseAdd();
  renderLedger();
  toast('บันทึกแล้ว');
}

/** Wires the static controls of the view once its markup is mounted. */
export function ldgWire(root: HTMLElement): void {
  root.addEventListener('click', (ev) => {
    const t = ev.target as HTMLElement;
    const btn = t.closest<HTMLElement>('button');
    if (btn?.dataset.period) ldgSetPeriod(btn.dataset.period as LdgPeriod);
    else if (btn?.dataset.cat) ldgCatTab(btn.dataset.cat as LedgerType);
    else if (btn?.dataset.mtype) ldgMType(btn.dataset.mtype as LedgerType);
    else if (btn?.classList.contains('ldg-del')) ledgerDel(btn.dataset.id ?? '');
    else if (btn?.id === 'ldgAddBtn') ldgOpenAdd();
    else if (btn?.id === 'ldgCloseBtn') ldgCloseAdd();
    else if (btn?.id === 'ldgSaveBtn') ldgSaveAdd();
    else if (btn?.id === 'ldgAllBtn') ldgShowAll();
    else if (btn?.id === 'ldgAllClose') ldgCloseAll();
    else if (btn?.id === 'ldgAllSort') ldgSortAll();
    else if (t === $('ldgAllModal')) ldgCloseAll();
  });
  $('ldgDay')?.addEventListener('change', ldgPickDay);
  $('ldgAmount')?.addEventListener('input', () => $('ldgAmount')!.classList.remove('books-invalid'));
  // Enter saves from any field of the dialog (a focused button keeps its own Enter).
  $('ldgAddModal')?.addEventListener('keydown', (ev) => {
    const target = ev.target as HTMLElement;
    if (ev.key === 'Escape') ldgCloseAdd();
    else if (ev.key === 'Enter' && !ev.isComposing && target.tagName !== 'BUTTON') {
      ev.preventDefault();
      ldgSaveAdd();
    }
  });
  // Escape closes the list wherever the focus is (after an undo it is on the page).
  document.addEventListener('keydown', (ev) => {
    if (ev.key === 'Escape' && $('ldgAllModal')?.hidden === false) ldgCloseAll();
  });
}
