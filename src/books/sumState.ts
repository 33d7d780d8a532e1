// What the money summary shows (in memory only) and the store it shows it from.
import { load, keepStoredAside, save } from '../shell/store';
import { keepsEverything } from '../shell/damaged';
import { SUM_KEY, isObj, sumRepair, type SumStore } from './sumModel';

export type Mode = 'table' | 'history' | 'settings';

/** The mode, the tier whose table is shown and the history entry on show. */
export const view: { mode: Mode; tier: string | null; histIdx: number | null } = {
  mode: 'table',
  tier: null,
  histIdx: null,
};

let renderer: () => void = () => {};

/** The view's drawing, registered by the view so its parts can ask for a redraw. */
export function setRenderer(fn: () => void): void {
  renderer = fn;
}

export function rerender(): void {
  renderer();
}

/**
 * Reads the store, repairing what is damaged. A store that is not an object, or one
 * whose repair had to drop something, is first kept aside whole; a missing or unusable
 * store is created at once.
 */
export function sumGet(): SumStore {
  const raw = load<unknown>(SUM_KEY, null, isObj);
  const { store, created } = sumRepair(raw);
  if (raw !== null && !keepsEverything(raw, store)) keepStoredAside(SUM_KEY);
  if (created) save(SUM_KEY, store);
  return store;
}

export function sumPut(store: SumStore): boolean {
  return save(SUM_KEY, store);
}

/** The tier on show: the first tier whenever none is chosen or it is gone. */
export function tierOf(store: SumStore): string | null {
  if (view.tier === null || !store.settings.tiers.includes(view.tier)) view.tier = store.settings.tiers[0] ?? null;
  return view.tier;
}
