// A small element builder for the slip panel: texts go in as text, never as markup.
import { byId } from '../../shell/dom';

type Child = Node | string | null | undefined | false;

export function el<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  attrs: Record<string, string> = {},
  ...children: Child[]
): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attrs)) {
    if (name === 'class') node.className = value;
    else node.setAttribute(name, value);
  }
  for (const child of children) if (child !== null && child !== undefined && child !== false) node.append(child);
  return node;
}

/** The panel's element with this id (ids are unique to the page). */
export const $ = byId;

export function show(id: string, visible: boolean): void {
  const node = $(id);
  if (node) node.hidden = !visible;
}

/** A global operation of another subsystem, when it has joined the page. */
export function globalFn<T extends (...args: never[]) => unknown>(name: string): T | undefined {
  const f = (globalThis as Record<string, unknown>)[name];
  return typeof f === 'function' ? (f as T) : undefined;
}
