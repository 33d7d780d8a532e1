// Batch generation joins the page: the AI view with its single, batch and auto
// tabs, the lottery operations on the global scope, and the command-line batch
// when the host started the pages for one.
import './batch.css';
import { countryOf, lottoTitle, dateFolderName, allCats as catsWith } from '../sheet';
import type { Subsystem } from '../shell/subsystem';
import { flagHTML } from './flags';
import { aiGenerateSingle, batchGenerate, chooseBatchFolder, doChooseFolder } from './generate';
import {
  addLotto, clearBatchSel, delLotto, editLottoName, filterLotto, loadBatchSel, refreshLottoPickers, removeSel,
  renderSelList, restoreBatchUI, saveBatchSel, selectCat, toggleLotto,
} from './lottoActions';
import { custName, readAdded } from './lottoStore';
import { isCliRun, runCliBatch } from './cli';
import { renderAIView, setAiMode } from './view';

/** Every category with its lotteries, the added ones last. */
const allCats = () => catsWith(readAdded());

export const batch: Subsystem = {
  name: 'batch',
  start: [['templateList', () => {
    if (isCliRun()) void runCliBatch();
  }]],
  enter: { ai: () => void renderAIView() },
  globals: {
    renderAIView, setAiMode, aiGenerateSingle, chooseBatchFolder, doChooseFolder, batchGenerate, dateFolderName,
    allCats, custName, lottoTitle, countryOf, flagHTML, refreshLottoPickers, addLotto, delLotto, editLottoName,
    filterLotto, toggleLotto, selectCat, renderSelList, removeSel, saveBatchSel, loadBatchSel, clearBatchSel,
    restoreBatchUI,
  },
};
