// The auto tab is drawn into whatever element the AI view gives; after a change
// it is drawn again there while that element is still on the page.
let draw: (() => void) | null = null;
let shownIn: HTMLElement | null = null;

export function setAutoDrawer(fn: (container: HTMLElement) => void, container: HTMLElement): void {
  shownIn = container;
  draw = () => fn(container);
}

/** True when the auto tab is on the page (drawn and still attached). */
export function autoShown(): boolean {
  return !!shownIn && shownIn.isConnected;
}

export function redrawAuto(): void {
  if (draw && autoShown()) draw();
}
