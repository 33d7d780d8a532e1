// The money summary's tables: a tier's live table with amounts typed in place, and
// the read-only table of a closed cycle.
import { own } from '../shell/dict';
import { formatAmountInput } from '../shell/amount';
import { toast } from '../shell/toast';
import { uiConfirm } from '../shell/modal';
import { escapeHtml as esc } from './helpers';
import { sumMoney, type SumRow, type SumStore } from './sumModel';
import { advanceFromInput, sumCol, sumNet, sumStatus, sumTotals, sumWebTot, syncRoster, webAmountFromInput } from './sumCalc';
import { rerender, sumGet, sumPut, tierOf } from './sumState';

const colCls = (v: number) => 'sum-amt-' + sumCol(v);
const webAmount = (r: SumRow, w: string) => Number(own(r.web, w)) || 0;
export const NOT_AMOUNT = 'ไม่ใช่จำนวนเงิน';

function headRow(webs: string[]): string {
  return (
    `<tr><th>ชื่อลูกสาย</th><th>เบิกล่วงหน้า</th>` +
    webs.map((w) => `<th class="sum-webcol">${esc(w)}</th>`).join('') +
    `<th>ยอดรวมเว็บ</th><th>สรุปยอดส่ง/คืน</th><th>สถานะ</th><th>เคลียร์</th></tr>`
  );
}

const amountInput = (cls: string, attrs: string, text: string) =>
  `<input type="text" inputmode="decimal" autocomplete="off" class="sum-in ${cls}" ${attrs} placeholder="0" value="${esc(text)}">`;

/** The table of `tier` in the current cycle, its roster synced and stored first. */
export function liveTable(store: SumStore, tier: string): string {
  const rows = syncRoster(store, tier);
  sumPut(store);
  const webs = store.settings.websites;
  let body: string;
  if (!rows.length) {
    body = `<tr><td colspan="${webs.length + 6}" class="books-empty">ยังไม่มีลูกสายในชั้นนี้ — เพิ่มรายชื่อได้ที่ปุ่ม "ตั้งค่า" (เพิ่มครั้งเดียว ดึงเข้าตารางทุกรอบ)</td></tr>`;
  } else {
    body = rows
      .map((r, i) => {
        const net = sumNet(r, webs);
        const st = sumStatus(net, store.settings);
        return (
          `<tr data-row="${i}" class="${r.cleared ? 'cleared' : ''}">` +
          `<td class="sum-name">${esc(r.name || '-')}${r.carried ? '<span class="sum-carried">ยกยอดมา</span>' : ''}</td>` +
          `<td>${amountInput('sum-adv ' + colCls(r.advance), 'data-field="advance"', formatAmountInput(r.advance, true))}</td>` +
          webs.map((w, wi) => `<td class="sum-webcol">${amountInput('', `data-web="${wi}"`, formatAmountInput(webAmount(r, w)))}</td>`).join('') +
          `<td class="sum-webtot ${colCls(sumWebTot(r, webs))}">${sumMoney(sumWebTot(r, webs))}</td>` +
          `<td class="sum-net ${colCls(net)}">${sumMoney(net)}</td>` +
          `<td class="sum-status" style="color:${st.color}">${esc(st.text)}</td>` +
          `<td><input type="checkbox" class="sum-clear" ${r.cleared ? 'checked' : ''}></td></tr>`
        );
      })
      .join('');
  }
  const foot = rows.length ? `<tfoot id="sumFoot">${footRow(rows, webs)}</tfoot>` : '';
  return (
    `<div class="books-scroll"><table class="books-table sum-table" data-tier="${esc(tier)}"><thead>${headRow(webs)}</thead><tbody>${body}</tbody>${foot}</table></div>` +
    `<div class="sum-under"><button type="button" class="btn ghost" data-act="goSet">＋ จัดการลูกสาย / เว็บ (ตั้งค่า)</button>` +
    (webs.length ? '' : `<span class="books-note">ยังไม่มีเว็บ — เพิ่มในตั้งค่า</span>`) +
    `</div>`
  );
}

function footRow(rows: SumRow[], webs: string[]): string {
  const t = sumTotals(rows, webs);
  const cell = (v: number) => `<td class="${colCls(v)}">${sumMoney(v)}</td>`;
  return `<tr><td>รวม</td>${cell(t.advance)}${webs.map((w) => cell(t.web[w])).join('')}${cell(t.webTot)}${cell(t.net)}<td></td><td></td></tr>`;
}

/** A closed cycle's table of one tier, read-only, with the current websites and texts. */
export function readOnlyTable(store: SumStore, rows: SumRow[]): string {
  const webs = store.settings.websites;
  const money = (v: number) => `<td class="${colCls(v)}">${sumMoney(v)}</td>`;
  const body = rows
    .map((r) => {
      const net = sumNet(r, webs);
      const st = sumStatus(net, store.settings);
      return (
        `<tr class="${r.cleared ? 'cleared' : ''}"><td class="sum-name">${esc(r.name || '-')}</td>` +
        `<td class="sum-amt-neg">${sumMoney(r.advance)}</td>` +
        webs.map((w) => money(webAmount(r, w))).join('') +
        money(sumWebTot(r, webs)) +
        money(net) +
        `<td style="color:${st.color}">${esc(st.text)}</td><td>${r.cleared ? '✓' : ''}</td></tr>`
      );
    })
    .join('');
  return `<div class="books-scroll"><table class="books-table sum-table"><thead>${headRow(webs)}</thead><tbody>${body}</tbody><tfoot>${footRow(rows, webs)}</tfoot></table></div>`;
}

/** Updates the row's sums, status and the footer after an amount was typed. */
export function sumRecalc(tier: string, index: number, store: SumStore = sumGet()): void {
  const rows = own(store.cur.rows, tier) ?? [];
  const r = rows[index];
  const tr = document.querySelector<HTMLElement>(`#sumBody tr[data-row="${index}"]`);
  if (!r || !tr) return;
  const webs = store.settings.websites;
  const net = sumNet(r, webs);
  const st = sumStatus(net, store.settings);
  const recolour = (el: HTMLElement, v: number) => {
    el.className = el.className.replace(/\bsum-amt-\w+/g, '').trim() + ' ' + colCls(v);
  };
  const set = (sel: string, v: number) => {
    const td = tr.querySelector<HTMLElement>(sel);
    if (!td) return;
    recolour(td, v);
    td.textContent = sumMoney(v);
  };
  set('.sum-webtot', sumWebTot(r, webs));
  set('.sum-net', net);
  const status = tr.querySelector<HTMLElement>('.sum-status');
  if (status) {
    status.textContent = st.text;
    status.style.color = st.color;
  }
  const adv = tr.querySelector<HTMLElement>('.sum-adv');
  if (adv) recolour(adv, r.advance);
  const foot = document.getElementById('sumFoot');
  if (foot) foot.innerHTML = footRow(rows, webs);
}

/** Stores one amount of a row and updates its figures in place. */
function storeCell(tier: string, index: number, field: string, isWeb: boolean, amount: number): void {
  const store = sumGet();
  const r = (own(store.cur.rows, tier) ?? [])[index];
  if (!r) return;
  if (!isWeb) r.advance = amount;
  else if (store.settings.websites.includes(field)) r.web[field] = amount;
  else return;
  sumPut(store);
  sumRecalc(tier, index, store);
}

/**
 * Stores a typed amount: `field` is "advance" or a website name (`isWeb` tells a
 * website that happens to be called "advance" from the advance column). An advance is
 * stored as a negative amount whatever sign was typed, unless it is a plus sign or the
 * carried balance `carried` retyped. A text that is not a number is not stored: the
 * answer is false.
 */
export function sumEdit(tier: string, index: number, field: string, value: string, isWeb = field !== 'advance', carried?: number): boolean {
  const amount = isWeb ? webAmountFromInput(value) : advanceFromInput(value, carried);
  if (amount === null) return false;
  storeCell(tier, index, field, isWeb, amount);
  return true;
}

export function sumClear(tier: string, index: number, cleared: boolean): void {
  const store = sumGet();
  const r = (own(store.cur.rows, tier) ?? [])[index];
  if (!r) return;
  r.cleared = cleared;
  sumPut(store);
  rerender();
}

export async function sumResetTable(): Promise<void> {
  const tier = tierOf(sumGet());
  if (tier === null) return;
  const yes = await uiConfirm({
    title: 'รีเซ็ตตาราง',
    msg: `ล้างข้อมูลยอดเงินลูกสายทั้งหมดในชั้น "${tier}" (รอบปัจจุบัน)? — รายชื่อลูกสายยังอยู่`,
    okText: 'รีเซ็ต',
    danger: true,
  });
  if (!yes) return;
  const store = sumGet();
  store.cur.rows[tier] = [];
  sumPut(store);
  rerender();
}

// ---- typing in the amount cells ----

function rowIndexOf(el: HTMLElement): number {
  return Number(el.closest<HTMLElement>('tr[data-row]')?.dataset.row ?? -1);
}

function tableTier(el: HTMLElement): string {
  return el.closest<HTMLElement>('table[data-tier]')?.dataset.tier ?? '';
}

/** The stored row an amount cell belongs to, and the website of a website cell. */
function cellOf(input: HTMLInputElement): { store: SumStore; row: SumRow | undefined; web: string | undefined } {
  const store = sumGet();
  const row = (own(store.cur.rows, tableTier(input)) ?? [])[rowIndexOf(input)];
  const web = input.dataset.field === 'advance' ? undefined : store.settings.websites[Number(input.dataset.web)];
  return { store, row, web };
}

function markInvalid(input: HTMLInputElement, invalid: boolean): void {
  input.classList.toggle('sum-invalid', invalid);
  if (invalid) input.title = NOT_AMOUNT;
  else input.removeAttribute('title');
}

/**
 * Amount cells show thousands commas and signs; every keystroke stores a text that
 * reads as a number, and marks one that does not (the cell keeps what it held).
 */
export function wireAmountCells(root: HTMLElement): void {
  root.addEventListener('focusin', (ev) => {
    const input = ev.target as HTMLInputElement;
    if (!input.classList.contains('sum-in')) return;
    const { row, web } = cellOf(input);
    const isAdvance = input.dataset.field === 'advance';
    // What the cell held when editing began: restored while the text is no number.
    input.dataset.before = String(row ? (isAdvance ? row.advance : web !== undefined ? webAmount(row, web) : 0) : 0);
    if (isAdvance && row?.carried) input.dataset.carried = String(row.advance);
    else delete input.dataset.carried;
  });
  root.addEventListener('input', (ev) => {
    const input = ev.target as HTMLInputElement;
    if (!input.classList.contains('sum-in')) return;
    const isAdvance = input.dataset.field === 'advance';
    const { web } = cellOf(input);
    const field = isAdvance ? 'advance' : web;
    if (field === undefined) return;
    const tier = tableTier(input);
    const index = rowIndexOf(input);
    const carried = input.dataset.carried !== undefined ? Number(input.dataset.carried) : undefined;
    const ok = sumEdit(tier, index, field, input.value, !isAdvance, carried);
    if (!ok) storeCell(tier, index, field, !isAdvance, Number(input.dataset.before) || 0);
    markInvalid(input, !ok);
  });
  root.addEventListener('focusout', (ev) => {
    const input = ev.target as HTMLInputElement;
    if (!input.classList.contains('sum-in')) return;
    if (input.classList.contains('sum-invalid')) {
      toast(`⚠️ "${input.value}" ${NOT_AMOUNT} — ยังไม่ได้บันทึก`);
      return;
    }
    const { row, web } = cellOf(input);
    if (!row) return;
    if (input.dataset.field === 'advance') input.value = formatAmountInput(row.advance, true);
    else if (web !== undefined) input.value = formatAmountInput(webAmount(row, web));
  });
  root.addEventListener('change', (ev) => {
    const box = ev.target as HTMLInputElement;
    if (box.classList.contains('sum-clear')) sumClear(tableTier(box), rowIndexOf(box), box.checked);
  });
}
