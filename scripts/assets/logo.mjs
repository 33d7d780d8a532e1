// Our own program logo, drawn here: a white stylised "T" on an orange rounded
// square, with the name TAVELON in geometric stroke letters under it. The same
// mark without the name makes the application icons.
import { globalsScript, dataUrl, svgToPng } from './util.mjs';

// Stroke letters on a w × h cell, as polylines (and one ellipse for O).
function letter(ch, x, y, w, h) {
  const P = (...pts) => `<polyline points="${pts.map(([px, py]) => `${x + px * w},${y + py * h}`).join(' ')}"/>`;
  switch (ch) {
    case 'T': return P([0, 0], [1, 0]) + P([0.5, 0], [0.5, 1]);
    case 'A': return P([0, 1], [0.5, 0], [1, 1]) + P([0.24, 0.64], [0.76, 0.64]);
    case 'V': return P([0, 0], [0.5, 1], [1, 0]);
    case 'E': return P([0.9, 0], [0, 0], [0, 1], [0.9, 1]) + P([0, 0.5], [0.72, 0.5]);
    case 'L': return P([0, 0], [0, 1], [0.9, 1]);
    case 'O': return `<ellipse cx="${x + w / 2}" cy="${y + h / 2}" rx="${w / 2}" ry="${h / 2}"/>`;
    case 'N': return P([0, 1], [0, 0], [1, 1], [1, 0]);
    default: return '';
  }
}

function word(text, cx, y, w, h, gap) {
  const total = text.length * w + (text.length - 1) * gap;
  let x = cx - total / 2;
  let out = '';
  for (const ch of text) {
    out += letter(ch, x, y, w, h);
    x += w + gap;
  }
  return out;
}

/** The T mark in a 512 box: a top bar with a slanted tip and a tapering stem. */
function tMark(top, bottom) {
  const barH = 0.26 * (bottom - top);
  const stemTop = top + barH - 2;
  return (
    `<path d="M120 ${top} H402 L378 ${top + barH} H120 Z"/>` +
    `<path d="M218 ${stemTop} H294 V${bottom - 34} L256 ${bottom} L218 ${bottom - 34} Z"/>`
  );
}

export function logoSvg({ withName }) {
  const top = withName ? 96 : 122;
  const bottom = withName ? 330 : 400;
  const name = withName
    ? `<g fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round" stroke-linejoin="round">` +
      word('TAVELON', 256, 372, 40, 58, 15) +
      '</g>'
    : '';
  return (
    '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">' +
    '<defs>' +
    '<linearGradient id="bg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFB347"/>' +
    '<stop offset="0.55" stop-color="#FF7A1A"/><stop offset="1" stop-color="#E4530A"/></linearGradient>' +
    '<radialGradient id="shine" cx="0.3" cy="0.15" r="0.7"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/>' +
    '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>' +
    '</defs>' +
    '<rect x="16" y="16" width="480" height="480" rx="108" fill="url(#bg)"/>' +
    '<rect x="16" y="16" width="480" height="480" rx="108" fill="url(#shine)"/>' +
    `<g fill="#9C3A05" opacity="0.35" transform="translate(6 8)">${tMark(top, bottom)}</g>` +
    `<g fill="#FFFFFF">${tMark(top, bottom)}</g>` +
    '<circle cx="392" cy="' + (top - 2) + '" r="14" fill="#FFE08A"/>' +
    name +
    '</svg>'
  );
}

export async function buildLogo() {
  const png = await svgToPng(logoSvg({ withName: true }), 512);
  return globalsScript({ LOGO: dataUrl('image/png', png) }, 'Program logo (our own drawing).');
}

/** Application icons for the host: the mark at 128 and 256 pixels. */
export async function buildHostIcons() {
  const svg = logoSvg({ withName: false });
  return { '128x128.png': await svgToPng(svg, 128), '128x128@2x.png': await svgToPng(svg, 256) };
}
