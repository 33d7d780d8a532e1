// One scheduler tick. All jobs due in a tick are judged by the time taken at its
// start and run one after the other in stored order. A job is marked as done for
// today, and the mark stored, before anything is sent: a slow send, a crash or a
// restart can never make it run twice on one day. The list is read afresh right
// before each mark, so edits made while an earlier job of the tick was sending
// are kept.
import type { AutoJob } from './jobs';
import { judgeJob, planTick, tickClock } from './schedule';
import { RUN_MSG, failedNotice, missedMsg, sentNotice } from './texts';

export interface TickDeps {
  user(): string;
  now(): Date;
  readJobs(): AutoJob[];
  writeJobs(jobs: AutoJob[]): boolean;
  runJob(job: AutoJob): Promise<boolean>;
  displayName(lotto: string): string;
  log(lotto: string, ok: boolean, msg: string): void;
  notify(message: string): void;
  redraw(): void;
}

let busy = false;

/** True while a scheduled run is sending. */
export function autoBusy(): boolean {
  return busy;
}

/** Marks the job for today in a fresh read of the list; the marked job, or null when it must not run. */
function markFresh(id: number, deps: TickDeps, clock: ReturnType<typeof tickClock>): AutoJob | null {
  const jobs = deps.readJobs();
  const i = jobs.findIndex((j) => j.id === id);
  // Gone, switched off or re-timed meanwhile: judged again on the fresh record.
  if (i < 0 || judgeJob(jobs[i], clock) === 'wait') return null;
  jobs[i] = { ...jobs[i], lastSent: clock.todayKey };
  if (!deps.writeJobs(jobs)) {
    // Without a stored mark a send could repeat every tick; nothing is sent.
    console.warn('auto-send: the mark could not be stored; the job is not sent');
    return null;
  }
  return jobs[i];
}

export async function autoTick(deps: TickDeps): Promise<void> {
  if (!deps.user() || busy) return;
  const jobs = deps.readJobs();
  if (!jobs.length) return;
  const clock = tickClock(deps.now());
  for (const { id } of planTick(jobs, clock)) {
    const job = markFresh(id, deps, clock);
    if (!job) continue;
    const name = deps.displayName(job.lotto);
    if (judgeJob({ ...job, lastSent: '' }, clock) === 'missed') {
      deps.log(name, false, missedMsg(job.time));
      deps.redraw();
      continue;
    }
    busy = true;
    try {
      const ok = await deps.runJob(job);
      deps.notify(ok ? sentNotice(name) : failedNotice(name));
    } catch (e) {
      deps.log(name, false, RUN_MSG.crashed + (e instanceof Error ? e.message : String(e)));
      deps.notify(failedNotice(name));
    } finally {
      busy = false;
    }
  }
}
