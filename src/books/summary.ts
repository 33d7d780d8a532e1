// The money summary view: the tab bar and the cycle bar over a tier's table, the
// history or the settings (each in its own module), and closing a cycle.
import { byId } from '../shell/dom';
import { toast } from '../shell/toast';
import { openBooksModal } from './modalArea';
import { escapeHtml as esc } from './helpers';
import { sumDefault, sumRange } from './sumModel';
import { sumCloseCycle } from './sumCalc';
import { exportTier } from './sumExport';
import { setRenderer, sumGet, sumPut, tierOf, view } from './sumState';
import { liveTable, sumClear, sumEdit, sumRecalc, sumResetTable, wireAmountCells } from './sumTable';
import { historyView, sumDelHist, sumGoHist, sumPickDate, sumViewDate, sumViewHist } from './sumHistory';
import {
  settingsView,
  sumAddMember,
  sumAddTier,
  sumAddWeb,
  sumChangeDir,
  sumDelMember,
  sumDelTier,
  sumDelWeb,
  sumGoSet,
  sumRenameMember,
  sumRenameTier,
  sumRenameWeb,
  sumSaveCycle,
  sumSaveText,
} from './sumSettings';

export { sumGet, sumPut, sumDefault, sumEdit, sumRecalc, sumClear, sumResetTable };
export { sumGoHist, sumViewHist, sumDelHist, sumViewDate, sumPickDate };
export {
  sumGoSet, sumAddTier, sumRenameTier, sumDelTier, sumAddWeb, sumRenameWeb, sumDelWeb,
  sumAddMember, sumRenameMember, sumDelMember, sumSaveCycle, sumSaveText, sumChangeDir,
};

const $ = byId;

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
  view.mode = 'table';
  renderSummary();
  toast('เริ่มรอบใหม่แล้ว (วันนี้เป็นวันแรกของรอบ)');
}

export function sumGoTier(tier: string): void {
  view.tier = tier;
  view.mode = 'table';
  renderSummary();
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

/** Draws the view for the current mode, tier and history entry. */
export function renderSummary(): void {
  const body = $('sumBody');
  if (!body) return;
  const store = sumGet();
  const tier = tierOf(store);
  const { mode } = view;
  $('sumTabs')!.innerHTML =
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

setRenderer(renderSummary);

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
    const act = el.dataset.act ?? '';
    if (Object.hasOwn(actions, act)) void actions[act]();
  });
  wireAmountCells(root);
}

