import { describe, expect, it } from 'vitest';
import { ICONS, ICON_KEYS, svgDataUrl } from '../../../src/sheet/catalog/icons';

const decode = (url: string): string => Buffer.from(url.split(',')[1], 'base64').toString('utf8');

describe('icon catalogue', () => {
  it('has the eight icons in picker order', () => {
    expect(ICON_KEYS).toEqual(['facebook', 'line', 'instagram', 'whatsapp', 'tiktok', 'youtube', 'phone', 'telegram']);
  });

  it.each([
    ['facebook', ['#1877F2']],
    ['line', ['#06C755']],
    ['instagram', ['#fdf497', '#fd5949', '#d6249f', '#285AEB', 'radialGradient', '#FFFFFF']],
    ['whatsapp', ['#25D366']],
    ['tiktok', ['#FFFFFF']],
    ['youtube', ['#FF0000', '#FFFFFF']],
    ['phone', ['#4ade80']],
    ['telegram', ['#2AABEE', '#FFFFFF']],
  ] as const)('%s is a 24 × 24 drawing in its brand colours', (key, colours) => {
    const svg = ICONS[key];
    expect(svg).toMatch(/^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" viewBox="0 0 24 24"/);
    expect(svg).toMatch(/<path d="M[^"]{20,}"/);
    for (const c of colours) expect(svg).toContain(c);
    expect(svg.endsWith('</svg>')).toBe(true);
  });
});

describe('svgDataUrl', () => {
  it('adds the SVG namespace when missing and keeps UTF-8 text', () => {
    const url = svgDataUrl('<svg viewBox="0 0 24 24"><title>ไลน์</title></svg>');
    expect(url.startsWith('data:image/svg+xml;base64,')).toBe(true);
    expect(decode(url)).toBe('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><title>ไลน์</title></svg>');
  });

  it('leaves a drawing that declares its namespace unchanged', () => {
    expect(decode(svgDataUrl(ICONS.line))).toBe(ICONS.line);
  });
});
