// The host's child views and window events, as the chat view uses them. A child view
// is a second web view of the host lying over the page at a rectangle of the page's
// own coordinates (logical pixels of the window's client area).
import { hasHost, invoke } from '../shell/host';

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** Where hidden child views are parked: far outside the window, still running. */
export const OFF = { x: -6000, y: -6000 } as const;

export function childViewsAvailable(): boolean {
  return hasHost();
}

export async function childViewCreate(label: string, url: string, r: Rect): Promise<string> {
  const made = await invoke<{ handle?: unknown }>('child_view_create', { label, url, ...r });
  if (typeof made?.handle !== 'string') throw 'child_view: no handle';
  return made.handle;
}

export const childViewMove = (handle: string, x: number, y: number): Promise<unknown> =>
  invoke('child_view_move', { handle, x, y });

export const childViewResize = (handle: string, width: number, height: number): Promise<unknown> =>
  invoke('child_view_resize', { handle, width, height });

export const childViewReload = (handle: string): Promise<unknown> => invoke('child_view_reload', { handle });

export type HostEvent =
  | { type: 'window_resized'; width: number; height: number }
  | { type: 'window_moved'; x: number; y: number }
  | { type: 'child_error'; handle: string; error: string }
  | { type: 'slip_image'; image: string }
  | { type: 'slip_image_failed'; error: string };

const listeners: Array<(e: HostEvent) => void> = [];
let listening = false;

/** Calls `fn` for each event of the main window and the child views. */
export function onHostEvent(fn: (e: HostEvent) => void): void {
  listeners.push(fn);
  if (listening || !hasHost()) return;
  listening = true;
  void listen();
}

// The host answers `host_events` when something happened; the next wait starts at once.
async function listen(): Promise<void> {
  let failures = 0;
  for (;;) {
    let events: unknown;
    try {
      events = await invoke('host_events');
      failures = 0;
    } catch (e) {
      // A host without window events, or one that keeps refusing: stop asking.
      if (++failures >= 3) {
        console.error('chat: window events unavailable', e);
        listening = false;
        return;
      }
      continue;
    }
    if (!Array.isArray(events)) continue;
    for (const e of events as HostEvent[]) {
      for (const fn of listeners) {
        try {
          fn(e);
        } catch (err) {
          console.error('chat: window event handler failed', err);
        }
      }
    }
  }
}
