// Small builders for the auto tab and its dialogs. Texts always go in as text.
import { el as h } from '../../shell/dom';

export { h };

export function btn(cls: string, text: string, onClick: () => void, tip?: string): HTMLButtonElement {
  const b = h('button', cls, text);
  b.type = 'button';
  if (tip) b.title = tip;
  b.addEventListener('click', onClick);
  return b;
}

/** A paragraph of text pieces, bold where asked. */
export function para(cls: string, ...pieces: Array<string | { b: string }>): HTMLParagraphElement {
  const p = h('p', cls);
  for (const piece of pieces) p.append(typeof piece === 'string' ? piece : h('b', '', piece.b));
  return p;
}

export const q = (text: string): string => `"${text}"`;
