// The template cards of single and batch mode: one grid each, one choice each.
import { el } from './dom';
import type { TemplateCard } from './templatesLink';
import { AI_TEXT } from './texts';

const SAFE_THUMB = /^data:image\//i;

/** Fills a grid with the cards; pressing one makes it the grid's choice. */
export function fillTplCards(grid: HTMLElement, list: readonly TemplateCard[], chosen: number | null, pick: (id: number) => void): void {
  if (!list.length) {
    grid.replaceChildren(el('div', 'ai-tpl-empty', AI_TEXT.noTemplates));
    return;
  }
  grid.replaceChildren(...list.map((t) => {
    const card = el('button', 'ai-tpl-card');
    card.type = 'button';
    card.dataset.id = String(t.id);
    const frame = el('div', 'ai-tpl-thumb');
    if (SAFE_THUMB.test(t.thumb)) {
      const img = el('img');
      img.alt = '';
      img.decoding = 'async';
      img.src = t.thumb;
      frame.append(img);
    }
    const name = el('div', 'ai-tpl-name', t.name);
    name.title = t.name;
    card.append(frame, name, el('span', 'ai-tpl-check', '✓'));
    card.classList.toggle('on', t.id === chosen);
    card.addEventListener('click', () => {
      for (const c of grid.querySelectorAll('.ai-tpl-card')) c.classList.toggle('on', c === card);
      pick(t.id);
    });
    return card;
  }));
}
