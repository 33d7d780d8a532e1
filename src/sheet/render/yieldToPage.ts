// Long work on the page's thread is cut into slices: between two slices the page
// gets its turn (input, painting, timers) whenever the slice ran long enough.

/** Work this long without a break is a slice: well under what a user feels as a stall. */
const SLICE_MS = 16;

let sliceStart = 0;

function nextTask(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

/** Gives the page its turn when the current slice has run `SLICE_MS`; otherwise returns at once. */
export async function yieldToPage(force = false): Promise<void> {
  const now = performance.now();
  if (!force && now - sliceStart < SLICE_MS) return;
  await nextTask();
  sliceStart = performance.now();
}
