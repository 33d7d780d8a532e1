// The lotteries the user added, their custom names and the saved batch list, read
// fresh from the store for every use and written back whole.
import { KEYS } from '../shell/keys';
import { load, save } from '../shell/store';
import {
  addedLottos, allCats, custName as nameIn, customNames, isCatalogueName, type LottoCat,
} from '../sheet';

const isObject = (v: unknown) => !!v && typeof v === 'object' && !Array.isArray(v);

export function readAdded(): string[] {
  return addedLottos(load<unknown>(KEYS.customLotto, [], Array.isArray));
}

export function readNames(): Record<string, string> {
  return customNames(load<unknown>(KEYS.names, {}, isObject));
}

/** The categories shown now: the six fixed ones and the added lotteries. */
export function currentCats(): LottoCat[] {
  return allCats(readAdded());
}

/** The display name of a lottery by its catalogue name. */
export function custName(name: string): string {
  return nameIn(readNames(), name);
}

/** Adds a typed name; false when it is already a catalogue or added lottery. */
export function storeAdded(name: string): boolean {
  const added = readAdded();
  if (added.includes(name) || isCatalogueName(name)) return false;
  save(KEYS.customLotto, [...added, name]);
  return true;
}

export function removeAdded(name: string): void {
  save(KEYS.customLotto, readAdded().filter((n) => n !== name));
}

/** Stores the answer as the custom name (empty or the catalogue name removes it); gives the new display name. */
export function storeCustomName(name: string, answer: string): string {
  const raw = load<unknown>(KEYS.names, {}, isObject);
  const names: Record<string, unknown> = isObject(raw) ? { ...(raw as Record<string, unknown>) } : {};
  const text = answer.trim();
  if (!text || text === name) delete names[name];
  else names[name] = text;
  save(KEYS.names, names);
  return custName(name);
}

/** The saved batch list, texts only. */
export function readSavedList(): string[] {
  const stored = load<unknown>(KEYS.aiFav, [], Array.isArray);
  return Array.isArray(stored) ? [...new Set(stored.filter((n): n is string => typeof n === 'string' && n !== ''))] : [];
}

export function storeSavedList(list: readonly string[]): void {
  save(KEYS.aiFav, [...list]);
}
