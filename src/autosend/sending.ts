// The real program's side of a run and a tick: the store, the generated-sheet
// pipeline, the host commands and the cloud service.
import { invoke } from '../shell/host';
import { CURRENT_USER } from '../shell/session';
import { toast } from '../shell/toast';
import { generatedSheetJpegBase64 } from '../sheet/pipeline';
import { autoJobs, autoLog, saveAutoJobs } from './autoStore';
import type { AutoJob } from './schedule/jobs';
import { lineMode } from './lineMode';
import { displayName, templateDoc } from './outside';
import { redrawAuto } from './redraw';
import { lineCall, relay } from './relay/relayState';
import { runJob, type RunDeps } from './schedule/run';
import { autoTick as tick, type TickDeps } from './schedule/tick';

export const runDeps: RunDeps = {
  now: () => new Date(),
  mode: lineMode,
  displayName,
  templateDoc,
  picture: (doc, title, now) => generatedSheetJpegBase64(doc, title, { now }),
  invoke: (command, args) => invoke(command, args),
  lineCall,
  sleep: (ms) => new Promise((r) => setTimeout(r, ms)),
  log: (lotto, ok, msg) => {
    autoLog(lotto, ok, msg);
  },
  setCredits: (credits) => {
    relay.lineCredits = credits;
  },
};

/** Runs one job now (scheduled runs and test sends); true on full success. */
export async function autoSendJob(job: AutoJob): Promise<boolean> {
  try {
    return await runJob(job, runDeps);
  } finally {
    redrawAuto();
  }
}

const tickDeps: TickDeps = {
  user: CURRENT_USER,
  now: () => new Date(),
  readJobs: autoJobs,
  writeJobs: saveAutoJobs,
  runJob: autoSendJob,
  displayName,
  log: runDeps.log,
  notify: toast,
  redraw: redrawAuto,
};

/** One scheduler tick of the real program. */
export function autoTick(): Promise<void> {
  return tick(tickDeps);
}
