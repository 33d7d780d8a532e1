// The eight social icons that can be dropped onto a sheet: SVG drawings on a
// 24 × 24 view box in each brand's colours. The brand outlines come from the
// simple-icons set (CC0) and the handset from Material Design Icons (Apache-2.0);
// here they are only coloured and backed. No DOM here.
import { siFacebook, siInstagram, siLine, siTelegram, siTiktok, siWhatsapp, siYoutube } from 'simple-icons';
import { mdiPhone } from '@mdi/js';

export type IconKey = 'facebook' | 'line' | 'instagram' | 'whatsapp' | 'tiktok' | 'youtube' | 'phone' | 'telegram';

const SVG_NS = 'http://www.w3.org/2000/svg';
const svg = (body: string): string => `<svg xmlns="${SVG_NS}" viewBox="0 0 24 24" width="24" height="24">${body}</svg>`;
const path = (d: string, fill: string, extra = ''): string => `<path d="${d}" fill="${fill}"${extra}/>`;

// The outline marks are drawn with their inner shapes cut out; a white shape
// underneath fills those cut-outs the way the real marks show them.
const whiteDisc = (r: number): string => `<circle cx="12" cy="12" r="${r}" fill="#FFFFFF"/>`;

const YOUTUBE_PLAY = 'M9.545 15.568V8.432L15.818 12z';

/** The icon catalogue in the picker's order. */
export const ICONS: Readonly<Record<IconKey, string>> = {
  facebook: svg(whiteDisc(11.5) + path(siFacebook.path, '#1877F2')),
  line: svg(`<rect x="3.5" y="6.5" width="17" height="8" fill="#FFFFFF"/>` + path(siLine.path, '#06C755')),
  instagram: svg(
    '<defs><radialGradient id="ig" cx="30%" cy="107%" r="150%">' +
      '<stop offset="0" stop-color="#fdf497"/><stop offset="0.05" stop-color="#fdf497"/>' +
      '<stop offset="0.45" stop-color="#fd5949"/><stop offset="0.6" stop-color="#d6249f"/>' +
      '<stop offset="0.9" stop-color="#285AEB"/></radialGradient></defs>' +
      '<rect width="24" height="24" rx="6" fill="url(#ig)"/>' +
      path(siInstagram.path, '#FFFFFF', ' transform="translate(4 4) scale(0.6667)"'),
  ),
  whatsapp: svg(whiteDisc(10.5) + path(siWhatsapp.path, '#25D366')),
  tiktok: svg(path(siTiktok.path, '#FFFFFF')),
  youtube: svg(path(YOUTUBE_PLAY, '#FFFFFF') + path(siYoutube.path, '#FF0000')),
  phone: svg(path(mdiPhone, '#4ade80')),
  telegram: svg(whiteDisc(11.5) + path(siTelegram.path, '#2AABEE')),
};

export const ICON_KEYS = Object.keys(ICONS) as IconKey[];

/**
 * A data URL of an icon's drawing (or any SVG text): the SVG namespace is added
 * when missing, since picture decoders need it, then UTF-8 and base64.
 */
export function svgDataUrl(svgText: string): string {
  let text = svgText;
  if (!/\sxmlns\s*=/.test(text.slice(0, text.indexOf('>') + 1))) {
    text = text.replace(/<svg\b/, `<svg xmlns="${SVG_NS}"`);
  }
  const bytes = new TextEncoder().encode(text);
  let bin = '';
  for (const b of bytes) bin += String.fromCharCode(b);
  return 'data:image/svg+xml;base64,' + btoa(bin);
}
