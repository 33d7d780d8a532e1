// Our own default sheet background, drawn procedurally: a deep blue radial field
// with soft gold rays, rings, a diamond lattice, scattered sparkles and an
// ornamental gold frame, kept quiet in the middle where the numbers go.
import { globalsScript, dataUrl, svgToPng, pngToJpeg, seededRandom } from './util.mjs';

const N = 1000;
const C = N / 2;
const GOLD = '#F5C84C';

function rays(count) {
  let out = '';
  for (let i = 0; i < count; i++) {
    const a0 = (i / count) * 2 * Math.PI;
    const a1 = a0 + Math.PI / count;
    const r = N;
    out += `<path d="M${C} ${C} L${C + r * Math.cos(a0)} ${C + r * Math.sin(a0)} L${C + r * Math.cos(a1)} ${C + r * Math.sin(a1)} Z"/>`;
  }
  return `<g fill="${GOLD}" opacity="0.045">${out}</g>`;
}

function rings() {
  let out = '';
  for (let r = 170; r <= 700; r += 58) {
    out += `<circle cx="${C}" cy="${C}" r="${r}" stroke-width="${r % 116 === 54 ? 2 : 1}"/>`;
  }
  return `<g fill="none" stroke="${GOLD}" opacity="0.13">${out}</g>`;
}

function sparkles(rand) {
  let out = '';
  for (let i = 0; i < 140; i++) {
    const x = rand() * N;
    const y = rand() * N;
    // keep the centre calm
    if (Math.hypot(x - C, y - C) < 260) continue;
    // and clear of the frame
    if (Math.min(x, y, N - x, N - y) < 75) continue;
    const s = 1.5 + rand() * 4.5;
    const o = (0.15 + rand() * 0.5).toFixed(2);
    out += `<path d="M${x} ${y - s * 2}L${x + s / 2} ${y - s / 2}L${x + s * 2} ${y}L${x + s / 2} ${y + s / 2}L${x} ${y + s * 2}L${x - s / 2} ${y + s / 2}L${x - s * 2} ${y}L${x - s / 2} ${y - s / 2}Z" opacity="${o}"/>`;
  }
  return `<g fill="#FFF1B8">${out}</g>`;
}

/** A corner ornament: nested diamonds with flame-like leaves, drawn for the top-left corner. */
function cornerOrnament() {
  return (
    '<path d="M40 40 L110 40 L40 110 Z" fill="url(#gold)" opacity="0.9"/>' +
    '<path d="M58 58 L140 58 Q100 70 82 96 Q70 112 58 140 Z" fill="none" stroke="url(#gold)" stroke-width="3"/>' +
    '<path d="M74 74 L104 74 L74 104 Z" fill="#0B1646"/>' +
    '<circle cx="150" cy="52" r="5" fill="url(#gold)"/><circle cx="52" cy="150" r="5" fill="url(#gold)"/>' +
    '<circle cx="172" cy="52" r="3" fill="url(#gold)"/><circle cx="52" cy="172" r="3" fill="url(#gold)"/>'
  );
}

function frame() {
  const corner = cornerOrnament();
  const corners = [
    '',
    `transform="translate(${N} 0) scale(-1 1)"`,
    `transform="translate(0 ${N}) scale(1 -1)"`,
    `transform="translate(${N} ${N}) scale(-1 -1)"`,
  ]
    .map((t) => `<g ${t}>${corner}</g>`)
    .join('');
  // small diamonds along the inner border
  let beads = '';
  for (let t = 200; t <= N - 200; t += 40) {
    for (const [x, y] of [[t, 40], [t, N - 40], [40, t], [N - 40, t]]) {
      beads += `<path d="M${x} ${y - 5}L${x + 5} ${y}L${x} ${y + 5}L${x - 5} ${y}Z"/>`;
    }
  }
  return (
    `<rect x="18" y="18" width="${N - 36}" height="${N - 36}" fill="none" stroke="url(#gold)" stroke-width="6"/>` +
    `<rect x="30" y="30" width="${N - 60}" height="${N - 60}" fill="none" stroke="url(#gold)" stroke-width="1.5" opacity="0.8"/>` +
    `<rect x="50" y="50" width="${N - 100}" height="${N - 100}" fill="none" stroke="url(#gold)" stroke-width="1" opacity="0.45"/>` +
    `<g fill="${GOLD}" opacity="0.7">${beads}</g>` +
    corners
  );
}

export function backgroundSvg() {
  const rand = seededRandom(0x5ea7);
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${N}" height="${N}" viewBox="0 0 ${N} ${N}">` +
    '<defs>' +
    '<radialGradient id="field" cx="0.5" cy="0.45" r="0.75">' +
    '<stop offset="0" stop-color="#24479E"/><stop offset="0.45" stop-color="#132C73"/>' +
    '<stop offset="0.8" stop-color="#0A1748"/><stop offset="1" stop-color="#050B2A"/></radialGradient>' +
    '<radialGradient id="glow" cx="0.5" cy="0.08" r="0.55">' +
    `<stop offset="0" stop-color="${GOLD}" stop-opacity="0.32"/><stop offset="1" stop-color="${GOLD}" stop-opacity="0"/></radialGradient>` +
    '<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.72">' +
    '<stop offset="0.6" stop-color="#000000" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.45"/></radialGradient>' +
    '<linearGradient id="gold" x1="0" y1="0" x2="1" y2="1">' +
    '<stop offset="0" stop-color="#FFE9A0"/><stop offset="0.5" stop-color="#E0A526"/><stop offset="1" stop-color="#FFD867"/></linearGradient>' +
    '<pattern id="lattice" width="36" height="36" patternUnits="userSpaceOnUse">' +
    `<path d="M18 2 L34 18 L18 34 L2 18 Z" fill="none" stroke="${GOLD}" stroke-width="1"/></pattern>` +
    '</defs>' +
    `<rect width="${N}" height="${N}" fill="url(#field)"/>` +
    `<rect width="${N}" height="${N}" fill="url(#lattice)" opacity="0.06"/>` +
    rays(36) +
    rings() +
    `<rect width="${N}" height="${N}" fill="url(#glow)"/>` +
    sparkles(rand) +
    `<rect width="${N}" height="${N}" fill="url(#vignette)"/>` +
    frame() +
    '</svg>'
  );
}

export async function buildBackground() {
  const jpeg = await pngToJpeg(await svgToPng(backgroundSvg(), N), 88);
  return globalsScript({ DEFAULT_BG: dataUrl('image/jpeg', jpeg) }, 'Default sheet background (our own drawing).');
}
