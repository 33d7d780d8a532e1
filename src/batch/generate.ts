// Making sheets in the AI view: one opened in the designer, or a batch written
// into the dated folder inside the chosen folder (downloads without the host).
import { dateFolderName, encodeRasterPng, fillTemplateDoc, generatedSheetRaster, lottoTitle } from '../sheet';
import { errorText, hasHost, pickFolder } from '../shell/host';
import { toast } from '../shell/toast';
import { refreshFolderLabel } from './folderLabel';
import { custName } from './lottoStore';
import { folderBaseName, openDatedFolder, writeAsDownload, writeToFolder } from './output';
import { runBatch } from './runBatch';
import { ai } from './state';
import { openInDesigner, templateById } from './templatesLink';
import { AI_MSG, AI_TEXT } from './texts';

function setStatus(text: string): void {
  const status = document.getElementById('aiBatchStatus');
  if (status) status.textContent = text;
}

export async function aiGenerateSingle(): Promise<void> {
  if (ai.tplSingle === null) return toast(AI_MSG.chooseTemplate);
  const name = ai.lottoSingle;
  if (!name) return toast(AI_MSG.chooseLotto);
  const tpl = await templateById(ai.tplSingle);
  if (!tpl) return toast(AI_MSG.templateGone);
  const display = custName(name);
  // Opening the sheet refreshes its automatic dates.
  const { doc } = fillTemplateDoc(tpl.doc, lottoTitle(display));
  openInDesigner(doc, `${display} — ${tpl.name}`);
  toast(AI_MSG.created(name));
}

/** The host's native folder chooser takes the place of the web view's directory picker. */
export async function chooseBatchFolder(): Promise<void> {
  if (!hasHost()) return toast(AI_MSG.noPicker);
  await doChooseFolder();
}

export async function doChooseFolder(): Promise<void> {
  let picked: string | null;
  try {
    picked = await pickFolder(AI_TEXT.folderDialogTitle);
  } catch (e) {
    console.warn('folder choice failed:', errorText(e));
    return toast(AI_MSG.folderFailed);
  }
  if (!picked) return;
  ai.batchDir = picked;
  refreshFolderLabel();
  toast(AI_MSG.folderChosen(folderBaseName(picked)));
}

/**
 * While a batch runs, clicks on its button are ignored and the button is marked
 * busy for assistive tools; the status line beside it shows the progress. Its look
 * stays: repainting it on the large AI view held the page's thread 60-90 ms as
 * the batch started.
 */
function setRunning(on: boolean): void {
  ai.running = on;
  const go = document.getElementById('aiBatchGo');
  go?.setAttribute('aria-disabled', String(on));
  go?.setAttribute('aria-busy', String(on));
}

export async function batchGenerate(): Promise<void> {
  if (ai.running) return;
  if (ai.tplBatch === null) return toast(AI_MSG.chooseTemplate);
  const names = [...ai.batchSel];
  if (!names.length) return toast(AI_MSG.chooseLottos);
  const tpl = await templateById(ai.tplBatch);
  if (!tpl) return toast(AI_MSG.templateGone);
  const folderName = dateFolderName(new Date());
  const toFolder = hasHost();
  if (toFolder && !ai.batchDir) return toast(AI_MSG.pressChoose);
  setRunning(true);
  try {
    let write: (file: string, png: Uint8Array) => Promise<void>;
    if (toFolder) {
      const opened = await openDatedFolder(ai.batchDir ?? '', folderName);
      if (!opened.ok) return toast(opened.message);
      write = (file, png) => writeToFolder(opened.path, file, png);
    } else {
      write = (file, png) => writeAsDownload(folderName, file, png);
    }
    const lotteries = names.map((name) => {
      const display = custName(name);
      return { name, display, title: lottoTitle(display) };
    });
    const { done, n } = await runBatch(lotteries, {
      draw: (title) => generatedSheetRaster(tpl.doc, title),
      encode: encodeRasterPng,
      write,
      progress: (i, total, display) => setStatus(AI_MSG.progress(i, total, display)),
    });
    setStatus(AI_MSG.finished(done, n));
    toast(toFolder ? AI_MSG.doneFolder(done, folderName) : AI_MSG.doneDownload(done));
  } finally {
    setRunning(false);
  }
}
