// The command-line batch (`tavelon batch …`): the host starts the pages in a
// window nobody sees, with `?batch-cli` in the address, and hands over the job.
// The pages make the sheets exactly as batch mode does and report one line per
// sheet, then a summary and the exit code.
import { dateFolderName, encodeRasterPng, findLotto, generatedSheetRaster, lottoTitle } from '../sheet';
import { errorText, hasHost, invoke } from '../shell/host';
import { custName, readAdded, readNames, readSavedList } from './lottoStore';
import { writeToFolder } from './output';
import { runBatch } from './runBatch';
import { readTemplateFile } from './templatesLink';

interface CliJob {
  template: string;
  templatePath: string;
  lotteries: string[];
  savedList: boolean;
  out: string;
}

/** Exit codes: a sheet failed / the job could not start. */
const SOME_FAILED = 1;
const CANNOT_START = 2;

export function isCliRun(): boolean {
  return hasHost() && new URLSearchParams(location.search).has('batch-cli');
}

const say = (text: string, error = false) => invoke('batch_cli_line', { text, error });
const finish = (code: number) => invoke('batch_cli_done', { code });

/** The catalogue names of the job's lotteries, or the first name that is none. */
export function jobLotteries(job: Pick<CliJob, 'lotteries' | 'savedList'>): { ok: true; names: string[] } | { ok: false; unknown: string } {
  if (job.savedList) return { ok: true, names: readSavedList() };
  const added = readAdded();
  const names = readNames();
  const out: string[] = [];
  for (const q of job.lotteries) {
    const found = findLotto(q.trim(), added, names);
    if (!found) return { ok: false, unknown: q };
    if (!out.includes(found)) out.push(found);
  }
  return { ok: true, names: out };
}

async function fail(message: string): Promise<void> {
  await say(message, true);
  await finish(CANNOT_START);
}

export async function runCliBatch(): Promise<void> {
  let job: CliJob;
  try {
    job = await invoke<CliJob>('batch_cli_job');
  } catch (e) {
    return fail(`cannot read the job: ${errorText(e)}`);
  }
  const tpl = readTemplateFile(job.template);
  if (!tpl.ok) return fail(`${job.templatePath}: not a usable template file (${tpl.message})`);
  const chosen = jobLotteries(job);
  if (!chosen.ok) return fail(`unknown lottery: ${chosen.unknown} (give a catalogue name, an added name or a display name)`);
  if (!chosen.names.length) return fail(job.savedList ? 'the saved list is empty' : 'no lottery given');
  const folderName = dateFolderName(new Date());
  let folder: string;
  try {
    folder = await invoke<string>('batch_folder', { dir: job.out, name: folderName });
  } catch (e) {
    return fail(`cannot make the folder "${folderName}" in ${job.out}: ${errorText(e)}`);
  }
  const lotteries = chosen.names.map((name) => {
    const display = custName(name);
    return { name, display, title: lottoTitle(display) };
  });
  const lines: Array<Promise<unknown>> = [];
  const { done, n } = await runBatch(lotteries, {
    draw: (title) => generatedSheetRaster(tpl.doc, title),
    encode: encodeRasterPng,
    write: (file, png) => writeToFolder(folder, file, png),
    progress: () => undefined,
    finished: (file, error) => {
      lines.push(say(error === null ? `ok      ${file}` : `failed  ${file}: ${errorText(error)}`));
    },
  });
  await Promise.all(lines);
  await say(`${done}/${n} sheets written to ${folder}`);
  await finish(done === n ? 0 : SOME_FAILED);
}
