// A lottery's flag, from the country of its catalogue name, or the globe sign.
import { escapeHtml } from '../shell/escape';
import { countryOf, flagPictures, flagSrc } from '../sheet';
import { el } from './dom';

const GLOBE = '🌐';

function flagOf(name: string): { code: string; src: string } | null {
  const code = countryOf(name);
  const src = code ? flagSrc(flagPictures(), code) : '';
  return code && src ? { code, src } : null;
}

/** The flag as markup, for views that build theirs as text. */
export function flagHTML(name: string): string {
  const f = flagOf(name);
  if (!f || !/^data:image\//.test(f.src)) return `<span class="lotto-flag lotto-globe">${GLOBE}</span>`;
  return `<img class="lotto-flag" src="${escapeHtml(f.src)}" alt="${escapeHtml(f.code)}">`;
}

/** The flag as an element. */
export function flagNode(name: string): HTMLElement {
  const f = flagOf(name);
  if (!f) return el('span', 'lotto-flag lotto-globe', GLOBE);
  const img = el('img', 'lotto-flag');
  img.src = f.src;
  img.alt = f.code;
  return img;
}
