// The books: income and expense ledger and the money summary with its table pictures.
import { expose } from '../shell/globals';
import { onViewEnter } from '../shell/viewHooks';
import ledgerHtml from './ledger.html';
import summaryHtml from './summary.html';
import './books.css';
import * as helpers from './helpers';
import { LEDGER_CATS, LEDGER_METHODS, LDG_COLORS } from './ledgerModel';
import { ldgChg } from './ledgerCalc';
import { ldgDonut, ldgSpark, ldgTrend } from './ledgerCharts';
import * as ledger from './ledger';
import * as summary from './summary';
import { SUM_KEY, TH_MON_FULL, WD_FULL, sumAlign, sumFmtD, sumFmtDT, sumMoney, sumRange } from './sumModel';
import { sumCol, sumNet, sumTotals, sumWebTot, syncRoster } from './sumCalc';
import { sumChooseDir } from './sumExport';
import { calNav, calPick, openThaiCal } from './thaiCalendarView';

export { ledgerAddIncome } from './ledger';

function mount(sectionId: string, markup: string): HTMLElement | null {
  const section = document.getElementById(sectionId);
  if (!section) return null;
  section.innerHTML = markup;
  return section;
}

/** Mounts both views, registers their re-render on entering and exposes their operations. */
export function initBooks(): void {
  const ledgerRoot = mount('view-ledger', ledgerHtml);
  if (ledgerRoot) ledger.ldgWire(ledgerRoot);
  const summaryRoot = mount('view-summary', summaryHtml);
  if (summaryRoot) summary.sumWire(summaryRoot);
  onViewEnter('ledger', ledger.renderLedger);
  onViewEnter('summary', summary.renderSummary);
  expose({
    ...helpers,
    LEDGER_CATS,
    LDG_COLORS,
    LEDGER_METHODS,
    ldgChg,
    ldgTrend,
    ldgDonut,
    ldgSpark,
    ledgerGet: ledger.ledgerGet,
    ledgerPut: ledger.ledgerPut,
    ledgerAddIncome: ledger.ledgerAddIncome,
    ledgerDel: ledger.ledgerDel,
    renderLedger: ledger.renderLedger,
    ldgSetPeriod: ledger.ldgSetPeriod,
    ldgPickDay: ledger.ldgPickDay,
    ldgCatTab: ledger.ldgCatTab,
    ldgOpenAdd: ledger.ldgOpenAdd,
    ldgCloseAdd: ledger.ldgCloseAdd,
    ldgMType: ledger.ldgMType,
    ldgSaveAdd: ledger.ldgSaveAdd,
    ldgShowAll: ledger.ldgShowAll,
    ldgCloseAll: ledger.ldgCloseAll,
    ldgSortAll: ledger.ldgSortAll,
    SUM_KEY,
    WD_FULL,
    TH_MON_FULL,
    sumMoney,
    sumFmtD,
    sumFmtDT,
    sumRange,
    sumAlign,
    sumWebTot,
    sumNet,
    sumTotals,
    sumCol,
    syncRoster,
    sumChooseDir,
    openThaiCal,
    calNav,
    calPick,
    ...pick(summary, [
      'renderSummary', 'sumGet', 'sumPut', 'sumDefault', 'sumEdit', 'sumRecalc', 'sumClear', 'sumResetTable',
      'sumNewCycle', 'sumDoNewCycle', 'sumGoTier', 'sumGoHist', 'sumGoSet', 'sumViewHist', 'sumDelHist',
      'sumPickDate', 'sumViewDate', 'sumAddTier', 'sumRenameTier', 'sumDelTier', 'sumAddWeb', 'sumRenameWeb',
      'sumDelWeb', 'sumAddMember', 'sumRenameMember', 'sumDelMember', 'sumSaveCycle', 'sumSaveText',
      'sumExportPNG', 'sumChangeDir',
    ]),
  });
}

function pick<T extends object, K extends keyof T>(obj: T, keys: K[]): Pick<T, K> {
  return Object.fromEntries(keys.map((k) => [k, obj[k]])) as Pick<T, K>;
}
