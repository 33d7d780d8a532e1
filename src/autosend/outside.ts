// What auto-send reads from other views at run time, through the global scope:
// the lottery catalogue with its display names and flags, the saved list, the
// AI view's tab switch and the user's templates. Each may be absent (the views
// join the page independently); auto-send then falls back to the stored values
// or to the catalogue name itself.
import { KEYS } from '../shell/keys';
import { CURRENT_USER } from '../shell/session';
import { load } from '../shell/store';

const g = globalThis as Record<string, unknown>;
const fn = <T extends (...a: never[]) => unknown>(name: string): T | null => (typeof g[name] === 'function' ? (g[name] as T) : null);
const isText = (v: unknown): v is string => typeof v === 'string';
const isRec = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object' && !Array.isArray(v);

/** The display name of a lottery: the user's custom name (the catalogue's stored names), else the catalogue name. */
export function displayName(lotto: unknown): string {
  const name = isText(lotto) ? lotto : '';
  const names = load<Record<string, unknown>>(KEYS.names, {}, (v) => !!v && typeof v === 'object' && !Array.isArray(v));
  const custom = Object.hasOwn(names, name) ? names[name] : undefined;
  return isText(custom) && custom ? custom : name;
}

/** Every lottery of every category, in catalogue order; empty when the catalogue is not on the page. */
export function allLotteries(): string[] {
  const allCats = fn<() => unknown>('allCats');
  let cats: unknown = allCats ? safe(allCats) : g.allCats;
  if (!Array.isArray(cats)) cats = g.LOTTO_CATS;
  if (!Array.isArray(cats)) return [];
  const out: string[] = [];
  for (const cat of cats) {
    const list = isRec(cat) ? cat.names : null;
    if (Array.isArray(list)) for (const n of list) if (isText(n) && !out.includes(n)) out.push(n);
  }
  return out;
}

function safe(f: () => unknown): unknown {
  try {
    return f();
  } catch {
    return null;
  }
}

/**
 * The lottery's flag as markup from the catalogue's own `flagHTML`, which builds
 * it from the catalogue name; null when the catalogue is not on the page.
 */
export function flagMarkup(lotto: string): string | null {
  const flagHTML = fn<(n: string) => unknown>('flagHTML');
  const html = flagHTML ? safe(() => flagHTML(lotto)) : null;
  return isText(html) ? html : null;
}

/** The saved batch selection (catalogue names in order). */
export function savedList(): string[] {
  return load<unknown[]>(KEYS.aiFav, [], Array.isArray).filter(isText);
}

/** Shows the AI view's batch tab, when the AI view offers it. */
export function showBatchTab(): void {
  fn<(mode: string) => unknown>('setAiMode')?.('batch');
}

export interface TemplateInfo {
  id: number;
  name: string;
}


/** The current user's template records as id and name, in stored order. */
export function userTemplates(): TemplateInfo[] {
  return load<unknown[]>(KEYS.templates, [], Array.isArray)
    .filter((r): r is Record<string, unknown> => isRec(r) && r.owner === CURRENT_USER() && typeof r.id === 'number')
    .map((r) => ({ id: r.id as number, name: isText(r.name) ? r.name : '' }));
}

/** The document of the user's template of that id, with its pictures in place; null when there is none. */
export async function templateDoc(id: number): Promise<unknown | null> {
  const full = fn<() => Promise<unknown>>('myTemplatesFull');
  const list = full ? await full() : load<unknown[]>(KEYS.templates, [], Array.isArray).filter((r) => isRec(r) && r.owner === CURRENT_USER());
  const rec = Array.isArray(list) ? list.find((r) => isRec(r) && r.id === id) : undefined;
  return isRec(rec) && rec.doc !== undefined ? rec.doc : null;
}

/** The document of the user's first template (local tests), or null. */
export async function firstTemplateDoc(): Promise<unknown | null> {
  const first = userTemplates()[0];
  return first ? templateDoc(first.id) : null;
}
