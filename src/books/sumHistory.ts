// The money summary's history: closed cycles, newest first, each with the range it
// really covered, and the look-up of a past day in the Thai calendar.
import { own } from '../shell/dict';
import { toast } from '../shell/toast';
import { escapeHtml as esc } from './helpers';
import { sumCoveredDays, sumFmtDT, sumRange, type SumStore } from './sumModel';
import { sumFindDay } from './sumCalc';
import { readOnlyTable } from './sumTable';
import { rerender, sumGet, sumPut, view } from './sumState';
import { openThaiCal } from './thaiCalendarView';

/** The history list, or the entry on show with a read-only table per tier. */
export function historyView(store: SumStore): string {
  const h = view.histIdx !== null ? store.history[view.histIdx] : undefined;
  if (h) {
    const tiers = store.settings.tiers.filter((t) => (own(h.rows, t) ?? []).length);
    const tables = tiers.length
      ? tiers.map((t) => `<h4 class="sum-hist-tier">${esc(t)}</h4>${readOnlyTable(store, own(h.rows, t) ?? [])}`).join('')
      : `<div class="books-empty">รอบนี้ไม่มีข้อมูล</div>`;
    return (
      `<button type="button" class="btn ghost sum-small" data-act="histBack">← กลับรายการ</button>` +
      `<div class="sum-hist-range">รอบ: ${esc(sumRange(h.start, sumCoveredDays(h)))}</div>${tables}`
    );
  }
  const pick = `<button type="button" class="btn ghost" data-act="pickDate">เลือกดูตามวันที่ (ปฏิทินไทย)</button>`;
  if (!store.history.length) {
    return pick + `<div class="books-empty">ยังไม่มีประวัติ — กด "เริ่มรอบใหม่" เพื่อเก็บรอบปัจจุบันเข้าประวัติ</div>`;
  }
  const lines = store.history
    .map(
      (e, i) =>
        `<div class="sum-hist-line" data-hist="${i}"><span>รอบ ${esc(sumRange(e.start, sumCoveredDays(e)))}</span>` +
        `<span class="sum-hist-right">บันทึก ${esc(sumFmtDT(e.savedAt))} <a href="#" class="sum-hist-del" data-del="${i}">ลบ</a></span></div>`,
    )
    .join('');
  return pick + `<div class="sum-hist-list">${lines}</div>`;
}

export function sumGoHist(): void {
  view.mode = 'history';
  view.histIdx = null;
  rerender();
}

export function sumViewHist(index: number): void {
  view.mode = 'history';
  view.histIdx = index;
  rerender();
}

export function sumDelHist(index: number): void {
  const store = sumGet();
  store.history.splice(index, 1);
  sumPut(store);
  view.histIdx = null;
  rerender();
}

export function sumViewDate(dayMs: number): void {
  const found = sumFindDay(sumGet(), dayMs);
  if (found.kind === 'current') {
    view.mode = 'table';
    rerender();
    toast('วันที่เลือกอยู่ในรอบปัจจุบัน');
  } else if (found.kind === 'history') sumViewHist(found.index);
  else toast('ไม่พบข้อมูลของวันที่เลือก');
}

export function sumPickDate(): void {
  openThaiCal(sumGet().cur.start, sumViewDate);
}
