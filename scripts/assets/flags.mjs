// Builds flags.js: the country flags as 4:3 SVG data URLs from the flag-icons set (MIT).
import { join } from 'node:path';
import { globalsScript, dataUrl, readText } from './util.mjs';

export const FLAG_DIR = 'node_modules/flag-icons/flags/4x3';

export function buildFlags({ root, FLAG_CODES }) {
  const FLAGS = {};
  for (const code of FLAG_CODES) {
    const svg = readText(join(root, FLAG_DIR, `${code}.svg`)).trim();
    if (!/viewBox="0 0 640 480"/.test(svg)) throw new Error(`flag ${code} is not on a 640 × 480 view box`);
    FLAGS[code] = dataUrl('image/svg+xml', Buffer.from(svg, 'utf8'));
  }
  return globalsScript({ FLAGS }, 'Country flags (flag-icons, MIT).');
}
