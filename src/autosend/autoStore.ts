// The stored jobs, log, destination mode and local groups of the current user.
// Every list is read fresh before a change and written back whole; a stored value
// of the wrong kind is kept aside by the store before anything overwrites it.
import { KEYS, lineModeKey, localGroupsKey } from '../shell/keys';
import { CURRENT_USER } from '../shell/session';
import { keepStoredAside, load, save } from '../shell/store';
import { ownJobs, ownLogs, withLogEntry, withOwnJobs, type AutoJob, type LogEntry } from './schedule/jobs';

const readList = (key: string): unknown[] => load<unknown[]>(key, [], Array.isArray);

/** The current user's jobs in stored order. */
export function autoJobs(): AutoJob[] {
  return ownJobs(readList(KEYS.autosend), CURRENT_USER());
}

/** Writes the current user's jobs; other users' jobs stay as they are. False when refused. */
export function saveAutoJobs(mine: AutoJob[]): boolean {
  return save(KEYS.autosend, withOwnJobs(readList(KEYS.autosend), CURRENT_USER(), mine));
}

/** Changes one job, read fresh and written at once; false when it is gone or the write was refused. */
export function updateJob(id: number, change: (job: AutoJob) => AutoJob | null): boolean {
  const jobs = autoJobs();
  const i = jobs.findIndex((j) => j.id === id);
  if (i < 0) return false;
  const next = change(jobs[i]);
  if (next === null) jobs.splice(i, 1);
  else jobs[i] = next;
  return saveAutoJobs(jobs);
}

export function autoLogs(): LogEntry[] {
  return ownLogs(readList(KEYS.autosendLog), CURRENT_USER());
}

/** Adds a log entry for the current user (newest first, 50 kept). */
export function autoLog(lotto: string, ok: boolean, msg: string, t = Date.now()): boolean {
  return save(KEYS.autosendLog, withLogEntry(readList(KEYS.autosendLog), { t, owner: CURRENT_USER(), lotto, ok, msg }));
}

export type LineMode = 'local' | 'byo' | 'central';
export const LINE_MODES: readonly LineMode[] = ['local', 'byo', 'central'];
const isMode = (v: unknown): v is LineMode => LINE_MODES.includes(v as LineMode);

export function lgKey(): string {
  return localGroupsKey(CURRENT_USER());
}

export function modeKey(): string {
  return lineModeKey(CURRENT_USER());
}

/** The user's stored destination mode, or null when none is stored. */
export function storedLineMode(): LineMode | null {
  return load<LineMode | null>(modeKey(), null, isMode);
}

export function storeLineMode(mode: LineMode): boolean {
  return save(modeKey(), mode);
}

export function localGroups(): string[] {
  const stored = load<unknown[]>(lgKey(), [], Array.isArray);
  const names = stored.filter((g): g is string => typeof g === 'string');
  // Something that is not a name would be dropped by the next write: keep the whole value aside first.
  if (names.length !== stored.length) keepStoredAside(lgKey());
  return names;
}

export function saveLocalGroups(groups: string[]): boolean {
  return save(lgKey(), groups);
}
