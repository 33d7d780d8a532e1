// The designer from the smallest window (1024 × 680) up: every top-bar control in
// sight and clickable, the tools in sight with an element selected, the right
// panel as a drawer, and dark native controls whose text stands out.
import { expect, test, type Locator, type Page } from '@playwright/test';
import { hidx, open, pic, text } from './fixtures/designer/stage';

// Each test walks through several steps of the real pages; a busy machine needs the room.
test.describe.configure({ timeout: 90_000 });

const TOP_BAR = ['#undoBtn', '#redoBtn', '#docTitle', '#resetSheetBtn', '#topSaveTplBtn', '#copyImageBtn', '#exportImageBtn'];

/** The control is inside the window and nothing covers its centre. */
async function expectReachable(page: Page, selector: string) {
  const box = (await page.locator(selector).boundingBox())!;
  const view = page.viewportSize()!;
  expect(box, selector).not.toBeNull();
  expect(box.x >= 0 && box.y >= 0 && box.x + box.width <= view.width && box.y + box.height <= view.height, selector).toBe(true);
  const hit = await page.evaluate(
    ([sel, x, y]) => {
      const el = document.querySelector(sel as string);
      const top = document.elementFromPoint(x as number, y as number);
      return !!el && !!top && (el === top || el.contains(top));
    },
    [selector, box.x + box.width / 2, box.y + box.height / 2],
  );
  expect(hit, `${selector} is not covered`).toBe(true);
}

const sheet = () => [text(1, { text: 'หัวข้อ' }), pic(2)];

for (const [w, h] of [[1024, 680], [1360, 860], [1600, 1000]]) {
  test(`at ${w} × ${h} every top-bar control and the tools are in sight and uncovered`, async ({ page }) => {
    await page.setViewportSize({ width: w, height: h });
    await open(page, sheet());
    await page.locator('.layer-row[data-id="1"]').dispatchEvent('click');
    await expect(page.locator('#styleControls')).toBeVisible();
    for (const sel of [...TOP_BAR, '#randomBtn', '#clearAllBtn', '#centerBtn', '#gridBtn', '#saveTplBtn']) await expectReachable(page, sel);
    const stage = (await page.locator('#stage').boundingBox())!;
    expect(stage.width).toBeGreaterThan(320);
  });
}

test('at 1024 × 680 each top-bar button works with the mouse', async ({ page }) => {
  await page.setViewportSize({ width: 1024, height: 680 });
  await open(page, sheet());
  await page.evaluate(() => {
    const w = window as any;
    w.templateSaves = 0;
    w.saveTemplate = () => w.templateSaves++;
  });

  // A change to undo: one arrow-key step on the selected text.
  await page.locator('.layer-row[data-id="1"]').dispatchEvent('click');
  await page.keyboard.press('ArrowRight');
  const after = await hidx(page);
  await page.click('#undoBtn');
  expect(await hidx(page)).toBe(after - 1);
  await page.click('#redoBtn');
  expect(await hidx(page)).toBe(after);

  await page.click('#docTitle');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('ชื่อใหม่');
  await expect(page.locator('#docTitle')).toHaveValue('ชื่อใหม่');

  const dialogs: string[] = [];
  page.on('dialog', (d) => {
    dialogs.push(d.message());
    void d.dismiss();
  });
  await page.click('#resetSheetBtn');
  expect(dialogs).toHaveLength(1);
  await expect(page.locator('#stageEls .el')).toHaveCount(2);

  await page.click('#topSaveTplBtn');
  expect(await page.evaluate(() => (window as any).templateSaves)).toBe(1);

  await page.click('#copyImageBtn');
  await expect(page.locator('#toast')).not.toHaveText('');

  const download = page.waitForEvent('download');
  await page.click('#exportImageBtn');
  expect((await download).suggestedFilename()).toBe('ชื่อใหม่.png');
});

test('in a narrow window the layers open as a drawer below the top bar and close again', async ({ page }) => {
  await page.setViewportSize({ width: 1024, height: 680 });
  await open(page, sheet());
  await expect(page.locator('#dzRight')).toBeHidden();
  await page.click('#layersToggleBtn');
  await expect(page.locator('#layersToggleBtn')).toHaveAttribute('aria-expanded', 'true');
  await expect(page.locator('.layer-row')).toHaveCount(2);
  for (const sel of TOP_BAR) await expectReachable(page, sel);
  await page.locator('.layer-row[data-id="2"]').click();
  expect(await page.evaluate(() => (window as any).selId)).toBe(2);
  await expectReachable(page, '#alignPad [data-align-to="bottom"]');
  await expectReachable(page, '#snapSwitch');
  await page.click('#layersToggleBtn');
  await expect(page.locator('#dzRight')).toBeHidden();

  // Wide windows show the panel as a column and need no drawer.
  await page.setViewportSize({ width: 1360, height: 860 });
  await expect(page.locator('#dzRight')).toBeVisible();
  await expect(page.locator('#layersToggleBtn')).toBeHidden();
});

/** Contrast ratio of the lightest and darkest pixels in the middle band of a control's picture. */
async function textContrast(page: Page, control: Locator): Promise<number> {
  const png = (await control.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d')!;
    ctx.drawImage(img, 0, 0);
    // The text's band: away from the rounded edges and the arrow at the right.
    const x0 = 8, x1 = Math.max(x0 + 1, img.width - 36), y0 = Math.floor(img.height * 0.25), y1 = Math.ceil(img.height * 0.75);
    const px = ctx.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    const lum = (i: number) => {
      const ch = (v: number) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
      return 0.2126 * ch(px[i]) + 0.7152 * ch(px[i + 1]) + 0.0722 * ch(px[i + 2]);
    };
    let lo = 1, hi = 0;
    for (let i = 0; i < px.length; i += 4) {
      const l = lum(i);
      lo = Math.min(lo, l);
      hi = Math.max(hi, l);
    }
    return (hi + 0.05) / (lo + 0.05);
  }, png);
}

test('the weight list, number boxes and radios follow the dark theme; the weight text stands out of its box', async ({ page }) => {
  await open(page, sheet());
  await page.locator('.layer-row[data-id="1"]').dispatchEvent('click');
  const weight = page.locator('#stWeight');
  await expect(weight).toBeVisible();
  expect(await textContrast(page, weight)).toBeGreaterThan(4.5);

  const looks = await page.evaluate(() => {
    const bg = (sel: string) => getComputedStyle(document.querySelector(sel)!).backgroundColor;
    const radios = Array.from(document.querySelectorAll<HTMLInputElement>('input[name=dateLang]')).map((r) => ({
      checked: r.checked,
      look: getComputedStyle(r).backgroundImage,
    }));
    return { scheme: getComputedStyle(document.documentElement).colorScheme, weight: bg('#stWeight'), size: bg('#stSize'), radios };
  });
  expect(looks.scheme).toBe('dark');
  for (const c of [looks.weight, looks.size]) expect(c).toBe('rgb(28, 30, 36)');
  // The chosen language is marked, the other one is not.
  const [on, off] = [looks.radios.find((r) => r.checked)!, looks.radios.find((r) => !r.checked)!];
  expect(on.look).toContain('gradient');
  expect(off.look).toBe('none');
});
