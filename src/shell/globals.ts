// Puts named operations on the page's global scope, where inline markup handlers,
// automation and the console look for them. Module state stays inside its module.
export function expose(fns: Record<string, unknown>): void {
  Object.assign(globalThis as Record<string, unknown>, fns);
}
