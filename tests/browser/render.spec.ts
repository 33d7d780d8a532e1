// Pixel probes of real renders: raster sizes, text anchoring and baseline, the
// shadow rule, cover fitting, pictures, animal sets and bad input.
import { expect, test, type Page } from '@playwright/test';
import { openHarness } from './fixtures/render/serve';

type Doc = Record<string, unknown>;

const text = (over: Doc = {}): Doc => ({
  id: 1, type: 'text', text: '████████', x: 100, y: 100, w: 400, locked: false,
  fontFamily: 'Kanit', weight: '400', fontSize: 100, color: '#ff0000',
  strokeOn: false, strokeColor: '#00ff00', strokeWidth: 6, shadowOn: false, shadowColor: '#0000ff', shadowBlur: 0,
  ...over,
});

const animal = (over: Doc = {}): Doc => ({
  id: 2, type: 'animal', animal: 'หมู', pattern: 'bottom', imgSize: 210, gap: 12, x: 300, y: 300, w: 0, h: 0, locked: false,
  fontFamily: 'Kanit', weight: '800', fontSize: 76, color: '#FFD700',
  strokeOn: true, strokeColor: '#000000', strokeWidth: 6, shadowOn: true, shadowColor: '#000000', shadowBlur: 8,
  ...over,
});

const sheet = (elements: Doc[], over: Doc = {}): Doc => ({ ratio: '1:1', bg: null, bgColor: '#ffffff', elements, ...over });

/** Renders in the page and returns the RGBA of a raster row or column. */
function line(page: Page, doc: Doc, axis: 'row' | 'col', at: number) {
  return page.evaluate(
    async ({ doc, axis, at }) => {
      const c: HTMLCanvasElement = await (window as any).renderCanvas(doc);
      const ctx = c.getContext('2d')!;
      const d = axis === 'row' ? ctx.getImageData(0, at, c.width, 1).data : ctx.getImageData(at, 0, 1, c.height).data;
      const out: number[][] = [];
      for (let i = 0; i < d.length; i += 4) out.push([d[i], d[i + 1], d[i + 2], d[i + 3]]);
      return out;
    },
    { doc, axis, at },
  );
}

const probe = (page: Page, doc: Doc, points: Array<[number, number]> = []) =>
  page.evaluate(({ doc, points }) => (window as any).probe(doc, points), { doc, points }) as Promise<{
    width: number; height: number; px: number[][];
  }>;

const isRed = (p: number[]) => p[0] > 200 && p[1] < 60 && p[2] < 60;
const isGreen = (p: number[]) => p[1] > 200 && p[0] < 60 && p[2] < 60;
const isBlue = (p: number[]) => p[2] > 200 && p[0] < 60 && p[1] < 60;
const isWhite = (p: number[]) => p[0] > 240 && p[1] > 240 && p[2] > 240;

function inkSpan(px: number[][], ink: (p: number[]) => boolean) {
  const xs = px.map((p, i) => (ink(p) ? i : -1)).filter((i) => i >= 0);
  return { first: xs[0], last: xs[xs.length - 1] };
}

test.beforeEach(async ({ page }) => {
  await openHarness(page);
});

test('raster sizes follow the ratio; an unknown ratio takes the working sheet height', async ({ page }) => {
  for (const [ratio, height] of [['1:1', 2160], ['4:5', 2700], ['3:4', 2880], ['4:3', 2160]] as const) {
    const r = await probe(page, sheet([], { ratio }));
    expect([ratio, r.width, r.height]).toEqual([ratio, 2160, height]);
  }
});

test('text is anchored by its alignment and never wrapped, even when wider than its box', async ({ page }) => {
  // The block glyph's ink fills its advance; eight of them are wider than the 400 box.
  const row = 2 * (100 + 60);
  const right = inkSpan(await line(page, sheet([text({ align: 'right' })]), 'row', row), isRed);
  expect(Math.abs(right.last - 999)).toBeLessThanOrEqual(2);
  expect(right.first).toBeLessThan(200); // it overflows the box on the left, on one line

  const left = inkSpan(await line(page, sheet([text({ align: 'left' })]), 'row', row), isRed);
  expect(Math.abs(left.first - 200)).toBeLessThanOrEqual(2);

  const centred = inkSpan(await line(page, sheet([text({ text: '██' })]), 'row', row), isRed);
  expect(Math.abs((centred.first + centred.last + 1) / 2 - 600)).toBeLessThanOrEqual(2);
});

test('the baseline sits where the stage line box puts it', async ({ page }) => {
  const stageBaseline = await page.evaluate(async () => {
    await document.fonts.load('700 100px "Kanit"', 'H');
    const box = document.createElement('div');
    box.style.cssText = 'position:absolute;top:0;left:0;font:700 100px "Kanit", Tahoma;line-height:1.05;white-space:pre';
    box.textContent = 'H';
    const mark = document.createElement('span');
    mark.style.cssText = 'display:inline-block;width:1px;height:0';
    box.appendChild(mark);
    document.body.appendChild(box);
    const at = mark.getBoundingClientRect().top - box.getBoundingClientRect().top;
    box.remove();
    return at;
  });
  const col = await line(page, sheet([text({ text: 'H', weight: '700', align: 'left', x: 100 })]), 'col', 2 * 100 + 24);
  const ink = inkSpan(col, isRed);
  // "H" stands on the baseline: its last ink row is just above it
  expect(Math.abs(ink.last + 1 - 2 * (100 + stageBaseline))).toBeLessThanOrEqual(2);
});

/** The rows under the red fill as letters: R, G, B, W, or x for a mixed pixel. */
function under(px: number[][], n = 12): string {
  const { last } = inkSpan(px, isRed);
  return px
    .slice(last + 1, last + 1 + n)
    .map((p) => (isRed(p) ? 'R' : isGreen(p) ? 'G' : isBlue(p) ? 'B' : isWhite(p) ? 'W' : 'x'))
    .join('');
}

test('the shadow lies 2 raster pixels under the fill without outline, and under the outline only with one', async ({ page }) => {
  const glyph = { text: '█', x: 250, w: 100, shadowOn: true };
  // fill only: its shadow shows for the 2-pixel offset, not 4
  expect(under(await line(page, sheet([text(glyph)]), 'col', 600))).toMatch(/^x?B{1,2}x?W+$/);
  // with the outline (3 sheet pixels = 6 raster pixels outside the glyph) only the outline casts:
  // no shadow of the fill shows on the outline
  expect(under(await line(page, sheet([text({ ...glyph, strokeOn: true })]), 'col', 600))).toMatch(/^x?G{5,6}x?B{1,2}x?W+$/);
});

test('the shadow blur is in raster pixels', async ({ page }) => {
  // blur 8 is a standard deviation of 4 raster pixels: nearly faded 10 pixels past the
  // shadow's edge, where a blur scaled with the sheet would still shade it
  const px = await line(page, sheet([text({ text: '█', x: 250, w: 100, shadowOn: true, shadowBlur: 8, shadowColor: '#000000' })]), 'col', 600);
  const { last } = inkSpan(px, isRed);
  expect(px[last + 3][0]).toBeLessThan(200);
  expect(px[last + 12][0]).toBeGreaterThan(245);
});

test('an undecodable background stays transparent while the elements are drawn', async ({ page }) => {
  for (const bg of ['data:image/png;base64,AAAA', 'not a picture', 'https://example.invalid/x.png']) {
    const r = await probe(page, sheet([text({ text: '█', x: 250, w: 100 })], { bg, bgColor: '#00ff00' }), [[4, 4], [600, 300]]);
    expect(r.px[0][3]).toBe(0);
    expect(isRed(r.px[1])).toBe(true);
  }
});

test('the background picture is cover-fitted: a centred strip of a wider or taller picture', async ({ page }) => {
  const wide = await page.evaluate(() => (window as any).bandsPng(300, 100, ['#ff0000', '#00ff00', '#0000ff']));
  const r1 = await probe(page, sheet([], { bg: wide }), [[40, 1080], [2120, 1080], [1080, 3]]);
  expect(r1.px.every(isGreen)).toBe(true);

  // 100 × 300 on a 4:5 sheet: the full width and a centred strip 125 high (rows 87.5 to 212.5)
  const tall = await page.evaluate(() => (window as any).bandsPng(100, 300, ['#ff0000', '#00ff00', '#0000ff'], true));
  const r2 = await probe(page, sheet([], { bg: tall, ratio: '4:5' }), [[1080, 200], [1080, 1350], [1080, 2500]]);
  expect([isRed(r2.px[0]), isGreen(r2.px[1]), isBlue(r2.px[2])]).toEqual([true, true, true]);
});

test('pictures are stretched to their box; an empty or broken picture is skipped', async ({ page }) => {
  const pic = await page.evaluate(() => (window as any).bandsPng(100, 50, ['#0000ff']));
  const box = { id: 3, type: 'image', x: 100, y: 100, w: 300, h: 300, locked: false };
  const r = await probe(page, sheet([{ ...box, src: pic }]), [[210, 210], [790, 790]]);
  expect(r.px.every(isBlue)).toBe(true);

  const after = text({ text: '█', x: 250, w: 100, id: 9 });
  for (const src of ['', 'data:image/png;base64,broken', null]) {
    const s = await probe(page, sheet([{ ...box, src }, after]), [[210, 210], [600, 300]]);
    expect(isWhite(s.px[0])).toBe(true);
    expect(isRed(s.px[1])).toBe(true);
  }
});

test('an animal set without a picture draws its numbers in the same place', async ({ page }) => {
  const doc = sheet([animal()], { bgColor: 'rgba(0,0,0,0)' });
  // box 210 wide at (300, 300): picture square 600..1020 raster, numbers from raster y 1044
  // raster rows 600–1020 hold the picture square, the numbers start at 1044
  const out = await page.evaluate(async (doc) => {
    const w = window as any;
    const rows = async (y0: number, y1: number) => (await w.renderCanvas(doc)).getContext('2d').getImageData(0, y0, 2160, y1 - y0).data as Uint8ClampedArray;
    const opaque = (d: Uint8ClampedArray) => d.filter((_, i) => i % 4 === 3 && d[i] > 0).length;
    const picWith = await rows(600, 1020);
    const numsWith = await rows(1040, 1300);
    delete w.ANIMAL_IMG['หมู'];
    const picWithout = await rows(600, 1020);
    const numsWithout = await rows(1040, 1300);
    return {
      pictureWith: opaque(picWith), pictureWithout: opaque(picWithout),
      numbers: opaque(numsWithout), same: numsWith.every((v, i) => v === numsWithout[i]),
    };
  }, doc);
  expect(out.pictureWith).toBeGreaterThan(5000);
  expect(out.pictureWithout).toBe(0);
  expect(out.numbers).toBeGreaterThan(2000);
  expect(out.same).toBe(true);
});

test('a replacement picture is used before the built-in one and contain-fitted in the square', async ({ page }) => {
  const set = animal({ strokeOn: false, shadowOn: false });
  const pic = await page.evaluate(() => (window as any).bandsPng(200, 100, ['#ff0000']));
  await page.evaluate((pic) => localStorage.setItem('lotto_animal_custom', JSON.stringify({ 'หมู': pic })), pic);
  const sq = await page.evaluate(async (set) => {
    const w = window as any;
    await w.ensureFontsLoaded({ elements: [set] }); // the layout measures the numbers in their font
    return w.animalLayout(set);
  }, set);
  // the 2:1 picture fills the square's width and the middle half of its height
  const left = 2 * (300 + sq.imgX);
  const top = 2 * (300 + sq.imgY);
  const side = 2 * sq.imgSize;
  const r = await probe(page, sheet([set]), [
    [left + side / 2, top + 10], [left + side / 2, top + side - 10], [left + 4, top + side / 2], [left + side - 4, top + side / 2],
  ]);
  expect(r.px.slice(0, 2).every(isWhite)).toBe(true);
  expect(r.px.slice(2).every(isRed)).toBe(true);
});

test('bad input renders what it can and never throws', async ({ page }) => {
  const bad: Doc[] = [
    null as unknown as Doc,
    { type: 'text' },
    text({ fontFamily: 'No Such Font"; color: red', text: '<img src=x onerror=alert(1)>' }),
    text({ fontSize: Number.NaN, weight: 'heavy' }),
    animal({ animal: 'ยูนิคอร์น' }),
    animal({ animal: undefined, imgSize: 'big', pattern: 42 }),
    { id: 5, type: 'sticker', x: 0, y: 0, w: 10, h: 10, src: 'data:image/svg+xml;base64,PHN2Zz4=' },
    text({ text: '█', x: 250, w: 100, color: 'not a colour' }),
    text({ text: '█', x: 250, w: 100, y: 400 }),
  ];
  const r = await probe(page, sheet(bad), [[600, 860]]);
  expect(r.width).toBe(2160);
  expect(isRed(r.px[0])).toBe(true);
  const weird = await page.evaluate(async () => {
    const sizes = [];
    for (const d of [null, {}, { elements: 'x' }, { ratio: '1:1', elements: [{ type: 'animal', animal: 'หมู' }] }]) {
      const c = await (window as any).renderCanvas(d);
      sizes.push(c.width);
    }
    return sizes;
  });
  expect(weird).toEqual([2160, 2160, 2160, 2160]);
});

test('a Lao-only family draws Thai letters in the fallback font', async ({ page }) => {
  // Vertical metrics come from the family itself, so compare where the ink starts and ends across.
  const extent = async (fontFamily: string) => {
    const d = sheet([text({ text: 'กขคสวัสดี', fontFamily, x: 0, w: 1080, align: 'left', weight: '400' })]);
    return page.evaluate(async (d) => {
      const c: HTMLCanvasElement = await (window as any).renderCanvas(d);
      const bytes = c.getContext('2d')!.getImageData(0, 160, 2160, 260).data;
      let first = 2160;
      let last = -1;
      for (let i = 0; i < bytes.length; i += 4) {
        if (bytes[i] > 200 && bytes[i + 1] < 100) {
          const x = (i / 4) % 2160;
          first = Math.min(first, x);
          last = Math.max(last, x);
        }
      }
      return [first, last];
    }, d);
  };
  const lao = await extent('Noto Sans Lao');
  const tahoma = await extent('Tahoma');
  expect(Math.abs(lao[0] - tahoma[0]) + Math.abs(lao[1] - tahoma[1])).toBeLessThanOrEqual(2);
  const kanit = await extent('Kanit');
  expect(Math.abs(lao[1] - kanit[1])).toBeGreaterThan(10);
});

test('renders in progress at once keep their own rasters', async ({ page }) => {
  const out = await page.evaluate(async () => {
    const w = window as any;
    const pic = w.bandsPng(50, 50, ['#0000ff']);
    const a = { ratio: '3:4', bg: pic, bgColor: '#000', elements: [] };
    const b = { ratio: '1:1', bg: null, bgColor: '#ff0000', elements: [{ id: 1, type: 'image', x: 0, y: 0, w: 50, h: 50, src: pic }] };
    const [ca, cb] = await Promise.all([w.renderCanvas(a), w.renderCanvas(b)]);
    const px = (c: HTMLCanvasElement, x: number, y: number) => [...c.getContext('2d')!.getImageData(x, y, 1, 1).data];
    return { a: [ca.height, px(ca, 1000, 1000)], b: [cb.height, px(cb, 1000, 1000)] };
  });
  expect(out.a).toEqual([2880, [0, 0, 255, 255]]);
  expect(out.b).toEqual([2160, [255, 0, 0, 255]]);
});
