import { describe, expect, it } from 'vitest';
import {
  baselineOffset, containInSquare, coverCrop, cssWeight, exportFileName, rasterSize, shadowCasters, textAnchor,
} from '../../../src/sheet/render/renderMath';

describe('raster size', () => {
  it.each([
    ['1:1', 2160],
    ['4:5', 2700],
    ['3:4', 2880],
  ])('%s is 2160 wide and %i high', (ratio, height) => {
    expect(rasterSize(ratio, 1440)).toEqual({ width: 2160, height });
  });

  it('takes the working sheet height for a ratio outside the table', () => {
    expect(rasterSize('4:3', 1350)).toEqual({ width: 2160, height: 2700 });
    expect(rasterSize(undefined, 1080)).toEqual({ width: 2160, height: 2160 });
  });
});

describe('cover crop', () => {
  it.each([
    // picture, sheet → centred strip
    ['wider picture keeps its height', [2000, 1000], [1080, 1080], { x: 500, y: 0, w: 1000, h: 1000 }],
    ['taller picture keeps its width', [1000, 3000], [1080, 1350], { x: 0, y: 875, w: 1000, h: 1250 }],
    ['same aspect uses all of it', [540, 675], [1080, 1350], { x: 0, y: 0, w: 540, h: 675 }],
  ] as const)('%s', (_, [iw, ih], [sw, sh], strip) => {
    const r = coverCrop(iw, ih, sw, sh);
    for (const k of ['x', 'y', 'w', 'h'] as const) expect(r[k]).toBeCloseTo(strip[k]);
  });
});

describe('picture in its square', () => {
  it('fits a wide picture to the width and centres it vertically', () => {
    expect(containInSquare(200, 100, 210)).toEqual({ x: 0, y: 52.5, w: 210, h: 105 });
  });
  it('fits a tall picture to the height and centres it across', () => {
    expect(containInSquare(100, 400, 200)).toEqual({ x: 75, y: 0, w: 50, h: 200 });
  });
  it('fills the square with a picture of no intrinsic size', () => {
    expect(containInSquare(0, 0, 210)).toEqual({ x: 0, y: 0, w: 210, h: 210 });
  });
});

describe('text anchor', () => {
  it.each([
    ['left', { x: 100, align: 'left' }],
    ['right', { x: 500, align: 'right' }],
    ['center', { x: 300, align: 'center' }],
    [undefined, { x: 300, align: 'center' }],
    ['justify', { x: 300, align: 'center' }],
  ])('%s', (align, anchor) => {
    expect(textAnchor(align, 100, 400)).toEqual(anchor);
  });
});

describe('baseline', () => {
  it('centres the font-wide content area in the line box', () => {
    // box 105 high, ascent 107, descent 29: (105 − 136) / 2 above the box, then the ascent
    expect(baselineOffset(105, 107, 29)).toBeCloseTo(52.5 + 39);
  });
  it('falls back to 0.72 of the line box without metrics', () => {
    expect(baselineOffset(100, undefined, undefined)).toBeCloseTo(72);
    expect(baselineOffset(100, Number.NaN, 3)).toBeCloseTo(72);
  });
});

describe('shadow casting', () => {
  it.each([
    [true, true, { stroke: true, fill: false }],
    [false, true, { stroke: false, fill: true }],
    [true, false, { stroke: false, fill: false }],
  ])('stroke %s, shadow %s', (stroke, shadow, casters) => {
    expect(shadowCasters(stroke, shadow)).toEqual(casters);
  });
});

describe('download file name', () => {
  it.each([
    ['แนวทางวันที่ 2 มิถุนายน 2569', 'แนวทางวันที่ 2 มิถุนายน 2569.png'],
    ['', 'ใบแนวทาง.png'],
    ['   ', 'ใบแนวทาง.png'],
    [undefined, 'ใบแนวทาง.png'],
    ['หวย: 1/6 "พิเศษ"?', 'หวย_ 1_6 _พิเศษ__.png'],
    ['a<b>c|d*e\\f', 'a_b_c_d_e_f.png'],
    ['..', 'ใบแนวทาง.png'],
    ['line\nbreak\ttab', 'line_break_tab.png'],
  ])('%j → %s', (title, name) => {
    expect(exportFileName(title)).toBe(name);
  });

  it('cuts very long titles to 80 characters', () => {
    expect(exportFileName('ก'.repeat(300))).toBe('ก'.repeat(80) + '.png');
  });
});

describe('font weight', () => {
  it.each([
    ['800', '800'],
    ['400', '400'],
    ['bold; font-size: 1px', '400'],
    [undefined, '400'],
    [700, '700'],
  ])('%j → %s', (w, css) => {
    expect(cssWeight(w)).toBe(css);
  });
});
