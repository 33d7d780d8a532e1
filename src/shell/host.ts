// The pages' side of the invoke bridge. The host puts `window.tavelon` into the
// program's own pages only; without it the pages run in a plain browser.

interface Bridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  pickFolder?(title: string): Promise<string | null>;
}

function bridge(): Bridge | null {
  const b = (globalThis as { tavelon?: Bridge }).tavelon;
  return b && typeof b.invoke === 'function' ? b : null;
}

export function hasHost(): boolean {
  return bridge() !== null;
}

/** Calls a host command; rejects with the host's error text (a string). */
export async function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const b = bridge();
  if (!b) throw 'no_host';
  return (await b.invoke(command, args)) as T;
}

/** The host's native folder chooser: the chosen path, or null when cancelled. */
export async function pickFolder(title: string): Promise<string | null> {
  const b = bridge();
  if (!b) throw 'no_host';
  const picked = await b.invoke('pick_folder', { title });
  return typeof picked === 'string' && picked ? picked : null;
}

/** Error texts from the host are strings; anything else thrown is described. */
export function errorText(e: unknown): string {
  if (typeof e === 'string') return e;
  if (e instanceof Error) return e.message;
  return String(e);
}
