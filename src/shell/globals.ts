// Puts named operations on the page's global scope, where inline markup handlers,
// automation and the console look for them. Module state stays inside its module.
// A name is given out once: exposing one that is already defined (by another
// subsystem or by the page itself, like `open` or `name`) is a programming error
// that would silently replace the first owner, so it is refused.

/** Elements reachable by their id as window properties; these give way to exposed names. */
function isNamedElement(value: unknown): boolean {
  return (typeof Element !== 'undefined' && value instanceof Element) || (typeof HTMLCollection !== 'undefined' && value instanceof HTMLCollection);
}

/** The names among `names` that the global scope already has (an element's id does not count). */
export function takenNames(names: readonly string[]): string[] {
  const g = globalThis as Record<string, unknown>;
  return names.filter((n) => Object.prototype.hasOwnProperty.call(g, n) || (n in g && !isNamedElement(g[n])));
}

function refuseTaken(names: readonly string[]): void {
  const taken = takenNames(names);
  if (taken.length) throw new Error('expose: already defined on the global scope: ' + taken.join(', '));
}

/** Puts values on the global scope; throws, putting none, when a name is already defined. */
export function expose(fns: Record<string, unknown>): void {
  refuseTaken(Object.keys(fns));
  Object.assign(globalThis as Record<string, unknown>, fns);
}

/** Read-only names whose value is read afresh each time (the working document, the current user). */
export function exposeGetters(getters: Record<string, () => unknown>): void {
  refuseTaken(Object.keys(getters));
  for (const [name, get] of Object.entries(getters)) {
    Object.defineProperty(globalThis, name, { get, configurable: true, enumerable: true });
  }
}
