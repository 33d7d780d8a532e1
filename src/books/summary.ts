// The money summary view: tier tables with in-place sums, cycles, history, settings.
import { load, save } from '../shell/store';
import { byId } from '../shell/dom';
import { toast } from '../shell/toast';
import { uiConfirm, uiPrompt } from '../shell/modal';
import { openBooksModal } from './modalArea';
import { escapeHtml } from './helpers';
import {
  SUM_KEY,
  WD_FULL,
  sumDefault,
  sumFmtDT,
  sumMoney,
  sumRange,
  sumRepair,
  type SumRow,
  type SumStore,
} from './sumModel';
import {
  addMember,
  addTier,
  addWeb,
  advanceFromInput,
  delMember,
  delTier,
  delWeb,
  renameMember,
  renameTier,
  renameWeb,
  sumCloseCycle,
  sumCol,
  sumFindDay,
  sumNet,
  sumSaveCycleTo,
  sumSaveTextTo,
  sumStatus,
  sumTotals,
  sumWebTot,
  syncRoster,
  webAmountFromInput,
  type Refusal,
} from './sumCalc';
import { SUM_DIR_KEY, exportTier, sumChooseDir } from './sumExport';
import { openThaiCal } from './thaiCalendarView';

type Mode = 'table' | 'history' | 'settings';
let mode: Mode = 'table';
let curTier: string | null = null;
let histIdx: number | null = null;

const $ = byId;
const esc = escapeHtml;

/** Reads the store, repairing what is damaged; an absent store is created at once. */
export function sumGet(): SumStore {
  const { store, created } = sumRepair(load<unknown>(SUM_KEY, null));
  if (created) save(SUM_KEY, store);
  return store;
}

export function sumPut(store: SumStore): boolean {
  return save(SUM_KEY, store);
}

export { sumDefault };

function tierOf(store: SumStore): string | null {
  if (curTier === null || !store.settings.tiers.includes(curTier)) curTier = store.settings.tiers[0] ?? null;
  return curTier;
}

const colCls = (v: number) => 'sum-amt-' + sumCol(v);
const inputVal = (v: number) => (v ? String(v) : '');

// ---- table ----

function liveTable(store: SumStore, tier: string): string {
  const rows = syncRoster(store, tier);
  sumPut(store);
  const webs = store.settings.websites;
  const head =
    `<tr><th>ชื่อลูกสาย</th><th>เบิกล่วงหน้า</th>` +
    webs.map((w) => `<th class="sum-webcol">${esc(w)}</th>`).join('') +
    `<th>ยอดรวมเว็บ</th><th>สรุปยอดส่ง/คืน</th><th>สถานะ</th><th>เคลียร์</th></tr>`;
  let body: string;
  if (!rows.length) {
    body =
      `<tr><td colspan="${webs.length + 6}" class="books-empty">ยังไม่มีลูกสายในชั้นนี้ — เพิ่มรายชื่อได้ที่ปุ่ม "ตั้งค่า" (เพิ่มครั้งเดียว ดึงเข้าตารางทุกรอบ)</td></tr>`;
  } else {
    body = rows
      .map((r, i) => {
        const net = sumNet(r, webs);
        const st = sumStatus(net, store.settings);
        return (
          `<tr data-row="${i}" class="${r.cleared ? 'cleared' : ''}">` +
          `<td class="sum-name">${esc(r.name || '-')}${r.carried ? '<span class="sum-carried">ยกยอดมา</span>' : ''}</td>` +
          `<td><input type="number" class="sum-in sum-adv ${colCls(r.advance)}" data-field="advance" placeholder="0" value="${inputVal(r.advance)}"></td>` +
          webs
            .map((w, wi) => `<td class="sum-webcol"><input type="number" class="sum-in" data-web="${wi}" placeholder="0" value="${inputVal(Number(r.web[w]) || 0)}"></td>`)
            .join('') +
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
    `<div class="books-scroll"><table class="books-table sum-table" data-tier="${esc(tier)}"><thead>${head}</thead><tbody>${body}</tbody>${foot}</table></div>` +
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

/** A history entry's table of one tier, read-only, with the current websites and texts. */
function readOnlyTable(store: SumStore, rows: SumRow[]): string {
  const webs = store.settings.websites;
  const head =
    `<tr><th>ชื่อลูกสาย</th><th>เบิกล่วงหน้า</th>` +
    webs.map((w) => `<th class="sum-webcol">${esc(w)}</th>`).join('') +
    `<th>ยอดรวมเว็บ</th><th>สรุปยอดส่ง/คืน</th><th>สถานะ</th><th>เคลียร์</th></tr>`;
  const money = (v: number) => `<td class="${colCls(v)}">${sumMoney(v)}</td>`;
  const body = rows
    .map((r) => {
      const net = sumNet(r, webs);
      const st = sumStatus(net, store.settings);
      return (
        `<tr class="${r.cleared ? 'cleared' : ''}"><td class="sum-name">${esc(r.name || '-')}</td>` +
        `<td class="sum-amt-neg">${sumMoney(r.advance)}</td>` +
        webs.map((w) => money(Number(r.web[w]) || 0)).join('') +
        money(sumWebTot(r, webs)) +
        money(net) +
        `<td style="color:${st.color}">${esc(st.text)}</td><td>${r.cleared ? '✓' : ''}</td></tr>`
      );
    })
    .join('');
  return `<div class="books-scroll"><table class="books-table sum-table"><thead>${head}</thead><tbody>${body}</tbody><tfoot>${footRow(rows, webs)}</tfoot></table></div>`;
}

/** Updates the row's sums, status and the footer after an amount was typed. */
export function sumRecalc(tier: string, index: number): void {
  const store = sumGet();
  const rows = store.cur.rows[tier] ?? [];
  const r = rows[index];
  const tr = document.querySelector<HTMLElement>(`#sumBody tr[data-row="${index}"]`);
  if (!r || !tr) return;
  const webs = store.settings.websites;
  const net = sumNet(r, webs);
  const st = sumStatus(net, store.settings);
  const set = (sel: string, v: number) => {
    const td = tr.querySelector<HTMLElement>(sel);
    if (!td) return;
    td.className = td.className.replace(/\bsum-amt-\w+/g, '').trim() + ' ' + colCls(v);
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
  if (adv) adv.className = adv.className.replace(/\bsum-amt-\w+/g, '').trim() + ' ' + colCls(r.advance);
  const foot = $('sumFoot');
  if (foot) foot.innerHTML = footRow(rows, webs);
}

/**
 * Stores a typed amount: `field` is "advance" or a website name (`isWeb` tells a
 * website that happens to be called "advance" from the advance column). An advance
 * is always stored as a negative amount, whatever sign was typed.
 */
export function sumEdit(tier: string, index: number, field: string, value: string, isWeb = field !== 'advance'): void {
  const store = sumGet();
  const r = store.cur.rows[tier]?.[index];
  if (!r) return;
  if (!isWeb) r.advance = advanceFromInput(value);
  else if (store.settings.websites.includes(field)) r.web[field] = webAmountFromInput(value);
  else return;
  sumPut(store);
  sumRecalc(tier, index);
}

export function sumClear(tier: string, index: number, cleared: boolean): void {
  const store = sumGet();
  const r = store.cur.rows[tier]?.[index];
  if (!r) return;
  r.cleared = cleared;
  sumPut(store);
  renderSummary();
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
  renderSummary();
}

// ---- cycles ----

export function sumNewCycle(): void {
  const store = sumGet();
  const card = openBooksModal('sumCycleDlg', 'sum-cycle-card');
  card.innerHTML =
    `<h3 class="modal-title">บันทึก &amp; รีเซ็ตรอบ</h3>` +
    `<p class="modal-msg">รอบปัจจุบัน (${esc(sumRange(store.cur.start, store.settings.cycleDays))}) จะถูกบันทึกเข้าประวัติเพื่อดูย้อนหลัง แล้วเริ่มรอบใหม่</p>` +
    `<div class="sum-cycle-btns">` +
    `<button type="button" class="btn primary" id="sumCarryBtn">ยกยอดค้างของคนที่ยังไม่เคลียร์ (ตั้งเป็นเบิกล่วงหน้า)</button>` +
    `<button type="button" class="btn ghost" id="sumZeroBtn">เริ่มยอดใหม่ทั้งหมด (ศูนย์)</button>` +
    `<button type="button" class="btn ghost" id="sumCycleCancel">ยกเลิก</button></div>` +
    `<p class="books-note">รายชื่อลูกสายจะถูกดึงเข้ารอบใหม่อัตโนมัติ (ไม่ต้องเพิ่มซ้ำ)</p>`;
  card.querySelector('#sumCarryBtn')!.addEventListener('click', () => sumDoNewCycle(true));
  card.querySelector('#sumZeroBtn')!.addEventListener('click', () => sumDoNewCycle(false));
  card.querySelector('#sumCycleCancel')!.addEventListener('click', () => $('sumCycleDlg')?.remove());
}

export function sumDoNewCycle(carry: boolean): void {
  const store = sumGet();
  sumCloseCycle(store, !!carry);
  sumPut(store);
  $('sumCycleDlg')?.remove();
  mode = 'table';
  renderSummary();
  toast('เริ่มรอบใหม่แล้ว (วันนี้เป็นวันแรกของรอบ)');
}

// ---- navigation ----

export function sumGoTier(tier: string): void {
  curTier = tier;
  mode = 'table';
  renderSummary();
}

export function sumGoHist(): void {
  mode = 'history';
  histIdx = null;
  renderSummary();
}

export function sumGoSet(): void {
  mode = 'settings';
  renderSummary();
}

export function sumViewHist(index: number): void {
  mode = 'history';
  histIdx = index;
  renderSummary();
}

export function sumDelHist(index: number): void {
  const store = sumGet();
  store.history.splice(index, 1);
  sumPut(store);
  histIdx = null;
  renderSummary();
}

export function sumViewDate(dayMs: number): void {
  const found = sumFindDay(sumGet(), dayMs);
  if (found.kind === 'current') {
    mode = 'table';
    renderSummary();
    toast('วันที่เลือกอยู่ในรอบปัจจุบัน');
  } else if (found.kind === 'history') sumViewHist(found.index);
  else toast('ไม่พบข้อมูลของวันที่เลือก');
}

export function sumPickDate(): void {
  openThaiCal(sumGet().cur.start, sumViewDate);
}

// ---- settings ----

/** Asks for a name: the trimmed answer, or null when cancelled, empty or unchanged. */
async function askName(title: string, label: string, okText: string, old = ''): Promise<string | null> {
  const answer = await uiPrompt({ title, label, value: old, okText });
  const name = answer?.trim() ?? '';
  return name && name !== old ? name : null;
}

/** Applies a settings change to a fresh copy of the store; a refusal is told, nothing stored. */
function change(fn: (store: SumStore) => Refusal): boolean {
  const store = sumGet();
  const refusal = fn(store);
  if (refusal) {
    toast(refusal);
    return false;
  }
  sumPut(store);
  return true;
}

export async function sumAddTier(): Promise<void> {
  const name = await askName('เพิ่มลำดับชั้น', 'ชื่อชั้น (เช่น Agent, Member)', 'เพิ่ม');
  if (!name || !change((s) => addTier(s, name))) return;
  curTier = name;
  mode = 'table';
  renderSummary();
}

export async function sumRenameTier(old: string): Promise<void> {
  const name = await askName('แก้ชื่อลำดับชั้น', '', 'บันทึก', old);
  if (!name || !change((s) => renameTier(s, old, name))) return;
  if (curTier === old) curTier = name;
  renderSummary();
}

export function sumDelTier(name: string): void {
  if (!change((s) => delTier(s, name))) return;
  if (curTier === name) curTier = null;
  renderSummary();
}

export async function sumAddWeb(): Promise<void> {
  const name = await askName('เพิ่มเว็บ', 'ชื่อเว็บ', 'เพิ่ม');
  if (name && change((s) => addWeb(s, name))) renderSummary();
}

export async function sumRenameWeb(old: string): Promise<void> {
  const name = await askName('แก้ชื่อเว็บ', '', 'บันทึก', old);
  if (name && change((s) => renameWeb(s, old, name))) renderSummary();
}

export function sumDelWeb(name: string): void {
  if (change((s) => delWeb(s, name))) renderSummary();
}

export async function sumAddMember(tier: string): Promise<void> {
  const name = await askName('เพิ่มลูกสาย — ' + tier, 'ชื่อลูกสาย', 'เพิ่ม');
  if (name && change((s) => addMember(s, tier, name))) renderSummary();
}

export async function sumRenameMember(tier: string, old: string): Promise<void> {
  const name = await askName('แก้ชื่อลูกสาย', '', 'บันทึก', old);
  if (name && change((s) => renameMember(s, tier, old, name))) renderSummary();
}

export function sumDelMember(tier: string, name: string): void {
  if (change((s) => delMember(s, tier, name))) renderSummary();
}

export function sumSaveCycle(): void {
  const store = sumGet();
  sumSaveCycleTo(store, $<HTMLInputElement>('sumCycleDays')?.value ?? '', Number($<HTMLSelectElement>('sumStartDay')?.value));
  sumPut(store);
  renderSummary();
  toast('บันทึกรอบแล้ว');
}

export function sumSaveText(): void {
  const store = sumGet();
  sumSaveTextTo(store, $<HTMLInputElement>('sumStatusPos')?.value ?? '', $<HTMLInputElement>('sumStatusNeg')?.value ?? '');
  sumPut(store);
  mode = 'table';
  renderSummary();
  toast('บันทึกข้อความแล้ว');
}

export async function sumExportPNG(): Promise<void> {
  const store = sumGet();
  const tier = tierOf(store);
  if (tier === null) {
    toast('ยังไม่มีข้อมูลในตาราง');
    return;
  }
  await exportTier(store, tier);
}

export async function sumChangeDir(): Promise<void> {
  const dir = await sumChooseDir();
  if (!dir) return;
  toast('ตั้งโฟลเดอร์บันทึกภาพแล้ว');
  renderSummary();
}

const chip = (label: string, act: string, attrs: string) =>
  `<span class="sum-chip">${esc(label)}` +
  `<button type="button" class="sum-chip-btn" title="แก้ชื่อ" data-act="ren${act}" ${attrs}>✎</button>` +
  `<button type="button" class="sum-chip-btn" title="ลบ" data-act="del${act}" ${attrs}>🗑</button></span>`;

function settingsView(store: SumStore): string {
  const s = store.settings;
  const dir = load<string>(SUM_DIR_KEY, '');
  const tierChips = s.tiers.map((t) => chip(t, 'Tier', `data-name="${esc(t)}"`)).join('');
  const webChips = s.websites.length
    ? s.websites.map((w) => chip(w, 'Web', `data-name="${esc(w)}"`)).join('')
    : '<span class="books-note">ยังไม่มีเว็บ</span>';
  const memberBlocks = s.tiers
    .map((t) => {
      const list = s.members[t] ?? [];
      const chips = list.length
        ? list.map((m) => chip(m, 'Member', `data-tier="${esc(t)}" data-name="${esc(m)}"`)).join('')
        : '<span class="books-note">ยังไม่มีลูกสาย</span>';
      return (
        `<div class="sum-member-tier"><div class="sum-member-tier-name">${esc(t)}</div><div class="sum-chips">${chips}` +
        `<button type="button" class="btn ghost sum-small" data-act="addMember" data-tier="${esc(t)}">+ เพิ่มลูกสาย</button></div></div>`
      );
    })
    .join('');
  const wdOptions = WD_FULL.map((w, i) => `<option value="${i}" ${i === s.startDay ? 'selected' : ''}>${w}</option>`).join('');
  return (
    `<div class="sum-settings">` +
    `<div class="books-card"><h4>ลำดับชั้น (แท็บ)</h4><div class="sum-chips">${tierChips}` +
    `<button type="button" class="btn ghost sum-small" data-act="addTier">+ เพิ่มชั้น</button></div></div>` +
    `<div class="books-card"><h4>เว็บ (คอลัมน์)</h4><div class="sum-chips">${webChips}` +
    `<button type="button" class="btn ghost sum-small" data-act="addWeb">+ เพิ่มเว็บ</button></div></div>` +
    `<div class="books-card"><h4>ลูกสาย <span class="books-note">(เพิ่มครั้งเดียว ดึงเข้าตารางทุกรอบอัตโนมัติ)</span></h4>${memberBlocks}</div>` +
    `<div class="books-card"><h4>รอบเคลียร์ยอด</h4><div class="sum-cycle-row">ทุก ` +
    `<input type="number" id="sumCycleDays" class="books-input sum-days" min="1" max="60" value="${s.cycleDays}"> วัน · เริ่มวัน ` +
    `<select id="sumStartDay" class="books-input">${wdOptions}</select>` +
    `<button type="button" class="btn primary sum-small" data-act="saveCycle">บันทึกรอบ</button></div>` +
    `<div class="books-note">รอบปัจจุบัน: ${esc(sumRange(store.cur.start, s.cycleDays))}</div></div>` +
    `<div class="books-card"><h4>ข้อความสถานะ (แก้ได้)</h4>` +
    `<label class="books-field">ยอดไม่ติดลบ:<input id="sumStatusPos" class="books-input" value="${esc(s.statusPos)}"></label>` +
    `<label class="books-field">ยอดติดลบ:<input id="sumStatusNeg" class="books-input" value="${esc(s.statusNeg)}"></label>` +
    `<button type="button" class="btn primary sum-small" data-act="saveText">บันทึกข้อความ</button></div>` +
    `<div class="books-card"><h4>โฟลเดอร์บันทึกภาพ</h4>` +
    `<div class="sum-dir" id="sumDirText">${esc(typeof dir === 'string' && dir ? dir : 'ยังไม่ได้เลือก (จะถามตอนบันทึกภาพครั้งแรก)')}</div>` +
    `<button type="button" class="btn ghost sum-small" data-act="changeDir">เปลี่ยนโฟลเดอร์</button></div>` +
    `</div>`
  );
}

function historyView(store: SumStore): string {
  const h = histIdx !== null ? store.history[histIdx] : undefined;
  if (h) {
    const tiers = store.settings.tiers.filter((t) => (h.rows[t] ?? []).length);
    const tables = tiers.length
      ? tiers.map((t) => `<h4 class="sum-hist-tier">${esc(t)}</h4>${readOnlyTable(store, h.rows[t])}`).join('')
      : `<div class="books-empty">รอบนี้ไม่มีข้อมูล</div>`;
    return (
      `<button type="button" class="btn ghost sum-small" data-act="histBack">← กลับรายการ</button>` +
      `<div class="sum-hist-range">รอบ: ${esc(sumRange(h.start, h.days))}</div>${tables}`
    );
  }
  const pick = `<button type="button" class="btn ghost" data-act="pickDate">เลือกดูตามวันที่ (ปฏิทินไทย)</button>`;
  if (!store.history.length) {
    return pick + `<div class="books-empty">ยังไม่มีประวัติ — กด "เริ่มรอบใหม่" เพื่อเก็บรอบปัจจุบันเข้าประวัติ</div>`;
  }
  const lines = store.history
    .map(
      (e, i) =>
        `<div class="sum-hist-line" data-hist="${i}"><span>รอบ ${esc(sumRange(e.start, e.days))}</span>` +
        `<span class="sum-hist-right">บันทึก ${esc(sumFmtDT(e.savedAt))} <a href="#" class="sum-hist-del" data-del="${i}">ลบ</a></span></div>`,
    )
    .join('');
  return pick + `<div class="sum-hist-list">${lines}</div>`;
}

/** Draws the view for the current mode, tier and history entry. */
export function renderSummary(): void {
  const body = $('sumBody');
  if (!body) return;
  const store = sumGet();
  const tier = tierOf(store);
  const tabs = $('sumTabs')!;
  tabs.innerHTML =
    store.settings.tiers
      .map((t) => `<button type="button" class="sum-tab ${mode === 'table' && t === tier ? 'active' : ''}" data-act="goTier" data-name="${esc(t)}">${esc(t)}</button>`)
      .join('') +
    `<button type="button" class="sum-tab" data-act="addTier">+ เพิ่มชั้น</button>` +
    `<button type="button" class="sum-tab ${mode === 'history' ? 'active' : ''}" data-act="goHist">ประวัติ</button>` +
    `<button type="button" class="sum-tab ${mode === 'settings' ? 'active' : ''}" data-act="goSet">ตั้งค่า</button>`;
  $('sumRangeText')!.textContent = sumRange(store.cur.start, store.settings.cycleDays);
  if (mode === 'settings') body.innerHTML = settingsView(store);
  else if (mode === 'history') body.innerHTML = historyView(store);
  else if (tier === null) body.innerHTML = `<div class="books-empty">ยังไม่มีลำดับชั้น — ไปที่ "ตั้งค่า" เพื่อเพิ่ม</div>`;
  else body.innerHTML = liveTable(store, tier);
}

function rowIndexOf(el: HTMLElement): number {
  return Number(el.closest<HTMLElement>('tr[data-row]')?.dataset.row ?? -1);
}

function tableTier(el: HTMLElement): string {
  return el.closest<HTMLElement>('table[data-tier]')?.dataset.tier ?? '';
}

/** Wires the view's controls once its markup is mounted. */
export function sumWire(root: HTMLElement): void {
  root.addEventListener('click', (ev) => {
    const t = ev.target as HTMLElement;
    const del = t.closest<HTMLElement>('[data-del]');
    if (del) {
      ev.preventDefault();
      sumDelHist(Number(del.dataset.del));
      return;
    }
    const line = t.closest<HTMLElement>('[data-hist]');
    if (line) {
      sumViewHist(Number(line.dataset.hist));
      return;
    }
    const el = t.closest<HTMLElement>('[data-act]');
    if (!el) return;
    const { name = '', tier = '' } = el.dataset;
    const actions: Record<string, () => unknown> = {
      goTier: () => sumGoTier(name),
      addTier: sumAddTier,
      goHist: sumGoHist,
      goSet: sumGoSet,
      histBack: sumGoHist,
      pickDate: sumPickDate,
      newCycle: sumNewCycle,
      resetTable: sumResetTable,
      export: sumExportPNG,
      renTier: () => sumRenameTier(name),
      delTier: () => sumDelTier(name),
      addWeb: sumAddWeb,
      renWeb: () => sumRenameWeb(name),
      delWeb: () => sumDelWeb(name),
      addMember: () => sumAddMember(tier),
      renMember: () => sumRenameMember(tier, name),
      delMember: () => sumDelMember(tier, name),
      saveCycle: sumSaveCycle,
      saveText: sumSaveText,
      changeDir: sumChangeDir,
    };
    void actions[el.dataset.act ?? '']?.();
  });
  root.addEventListener('input', (ev) => {
    const input = ev.target as HTMLInputElement;
    if (!input.classList.contains('sum-in')) return;
    const store = sumGet();
    const isAdvance = input.dataset.field === 'advance';
    const field = isAdvance ? 'advance' : store.settings.websites[Number(input.dataset.web)];
    if (field !== undefined) sumEdit(tableTier(input), rowIndexOf(input), field, input.value, !isAdvance);
  });
  root.addEventListener('change', (ev) => {
    const box = ev.target as HTMLInputElement;
    if (box.classList.contains('sum-clear')) sumClear(tableTier(box), rowIndexOf(box), box.checked);
  });
}
