// The scheduler's judgement, a pure function of a job and the local wall-clock
// time taken at the start of a tick. Times are compared within the day only.
import { jobDays, minuteOf, todayKey, type AutoJob } from './jobs';

/** A run is still made up to this many minutes after its time; later it is missed. */
export const LATE_LIMIT_MIN = 20;

export interface TickClock {
  /** hours × 60 + minutes, local */
  minute: number;
  todayKey: string;
  /** 0 Sunday … 6 Saturday, local */
  weekday: number;
}

export function tickClock(now: Date): TickClock {
  return { minute: now.getHours() * 60 + now.getMinutes(), todayKey: todayKey(now), weekday: now.getDay() };
}

export type Verdict = 'wait' | 'send' | 'missed';

export function judgeJob(job: AutoJob, clock: TickClock): Verdict {
  if (job.enabled !== true || job.lastSent === clock.todayKey) return 'wait';
  const at = minuteOf(job.time);
  if (at === null) return 'wait';
  // Not a sending day: nothing is marked, so the job still runs on its own days.
  if (!jobDays(job).includes(clock.weekday)) return 'wait';
  if (clock.minute < at) return 'wait';
  return clock.minute - at > LATE_LIMIT_MIN ? 'missed' : 'send';
}

/** What one tick does, in stored order: the jobs to run and the jobs to log as missed. */
export function planTick(jobs: readonly AutoJob[], clock: TickClock): Array<{ id: number; verdict: 'send' | 'missed' }> {
  const plan: Array<{ id: number; verdict: 'send' | 'missed' }> = [];
  for (const job of jobs) {
    const verdict = judgeJob(job, clock);
    if (verdict !== 'wait') plan.push({ id: job.id, verdict });
  }
  return plan;
}
