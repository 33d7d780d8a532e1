// Small builders for the AI view's markup. Texts from records and typed names are
// always set as text, never as markup.
import { el } from '../shell/dom';

export { el };

export function button(cls: string, text: string, onClick: () => void, id?: string): HTMLButtonElement {
  const b = el('button', cls, text);
  b.type = 'button';
  if (id) b.id = id;
  b.addEventListener('click', onClick);
  return b;
}
