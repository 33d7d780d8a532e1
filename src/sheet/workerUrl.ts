// Worker scripts are built next to the main script; their address is taken
// from the main script's own, while it runs (later there is no current script).
const scriptUrl = typeof document !== 'undefined' ? ((document.currentScript as HTMLScriptElement | null)?.src ?? '') : '';

/** The address of a worker script built next to the main script. */
export function workerUrl(file: string): string {
  return new URL(file, scriptUrl || document.baseURI).href;
}
