// The designer's stage in the built pages: dragging with smart snap, resizing from
// the handle, inline editing, the arrow keys, group drags and the add panel.
import { expect, test } from '@playwright/test';
import { at, drag, el, hidx, open, pic, stage, text, type El } from './fixtures/designer/stage';

test('a dragged element snaps to the centre line with a blue guide, as one history step that survives a restart', async ({ page }) => {
  await open(page, [pic(1), text(2, { x: 700, y: 900 })]);
  const before = await hidx(page);
  const start = await at(page, 150, 350);
  // Dropped 5 sheet pixels right of the centre line: its left edge snaps onto 540.
  await drag(page, start, 445, 100, {
    hold: async () => {
      await expect(page.locator('#stageGuides .guide-line')).not.toHaveCount(0);
    },
  });
  expect(await el(page, 1)).toMatchObject({ x: 540 });
  expect((await el(page, 1)).y).toBeCloseTo(400, 0);
  await expect(page.locator('#stageGuides > *')).toHaveCount(0);
  expect(await hidx(page)).toBe(before + 1);

  // A plain click selects and adds no step.
  const now = await at(page, 590, 450);
  await page.mouse.click(now.x, now.y);
  await expect(page.locator('#stageEls .el.selected')).toHaveCount(1);
  expect(await hidx(page)).toBe(before + 1);

  await page.reload();
  await expect(page.locator('#stageEls .el')).toHaveCount(2);
  expect((await el(page, 1)).x).toBe(540);
});

test('with Shift held the guide shows but the element is not snapped', async ({ page }) => {
  await open(page, [pic(1)]);
  await drag(page, await at(page, 150, 350), 445, 100, {
    hold: async () => {
      await page.keyboard.down('Shift');
      const p = await at(page, 595 + 0.5, 450);
      await page.mouse.move(p.x, p.y);
      await expect(page.locator('#stageGuides .guide-line')).not.toHaveCount(0);
    },
  });
  await page.keyboard.up('Shift');
  expect((await el(page, 1)).x).toBeCloseTo(545.5, 0);
});

test('resizing a text from the handle: width 200 dragged 100 right gives 300 and 1.5 × the size', async ({ page }) => {
  await open(page, [text(1, { x: 100, y: 100, w: 200, fontSize: 60 })]);
  const p = await at(page, 200, 130);
  await page.mouse.click(p.x, p.y);
  const handle = page.locator('#stageEls .el-handle');
  await expect(handle).toHaveCount(1);
  const hb = (await handle.boundingBox())!;
  await drag(page, { x: hb.x + hb.width / 2, y: hb.y + hb.height / 2 }, 100, 40);
  const t = await el(page, 1);
  // The pointer lands on whole device pixels, so the width may be off by a fraction
  // of a sheet pixel; the size must follow the width exactly.
  expect(Math.abs(t.w - 300)).toBeLessThan(1.5);
  expect(t.fontSize).toBeCloseTo((t.w / 200) * 60, 6);
  expect([t.x, t.y]).toEqual([100, 100]);
  expect(Math.abs(Number(await page.locator('#stSize').inputValue()) - 90)).toBeLessThan(0.5);
});

test('double click edits a text in place; white space folds, empty keeps the old text, locked texts do not edit', async ({ page }) => {
  await open(page, [text(1, { text: 'เก่า', role: 'date', autoDate: true }), text(2, { y: 400, locked: true, text: 'ล็อก' })]);
  const p = await at(page, 200, 130);
  await page.mouse.dblclick(p.x, p.y);
  await expect(page.locator('#stageEls .el.editing')).toHaveCount(1);
  await expect(page.locator('#stageEls .el-handle')).toHaveCount(0);
  await page.keyboard.type('  ใหม่   มาก ');
  await page.keyboard.press('Enter');
  await expect(page.locator('#stageEls .el.editing')).toHaveCount(0);
  expect(await el(page, 1)).toMatchObject({ text: 'ใหม่ มาก', autoDate: false });

  const steps = await hidx(page);
  await page.mouse.dblclick(p.x, p.y);
  await page.keyboard.type('   ');
  await page.keyboard.press('Enter');
  expect((await el(page, 1)).text).toBe('ใหม่ มาก');
  await expect(page.locator('#stageEls .el').first()).toHaveText('ใหม่ มาก');
  expect(await hidx(page)).toBe(steps);

  // Escape cancels.
  await page.mouse.dblclick(p.x, p.y);
  await page.keyboard.type('ทิ้ง');
  await page.keyboard.press('Escape');
  expect((await el(page, 1)).text).toBe('ใหม่ มาก');

  const q = await at(page, 200, 430);
  await page.mouse.dblclick(q.x, q.y);
  await expect(page.locator('#stageEls .el.editing')).toHaveCount(0);
});

test('arrow keys move only the unlocked selected elements, one step per press; not while typing the title', async ({ page }) => {
  await open(page, [text(1, { x: 10, y: 10 }), text(2, { x: 20, y: 500, locked: true }), pic(3, { x: 600, y: 600 }), text(4, { x: 40, y: 800 })]);
  const a = await at(page, 100, 40);
  await page.mouse.click(a.x, a.y);
  const b = await at(page, 110, 530);
  await page.keyboard.down('Control');
  await page.mouse.click(b.x, b.y);
  const c = await at(page, 650, 650);
  await page.mouse.click(c.x, c.y);
  await page.keyboard.up('Control');
  await expect(page.locator('#stageEls .el.selected')).toHaveCount(3);
  const steps = await hidx(page);
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Shift+ArrowDown');
  expect(await hidx(page)).toBe(steps + 2);
  expect(await el(page, 1)).toMatchObject({ x: 11, y: 20 });
  expect(await el(page, 2)).toMatchObject({ x: 20, y: 500 });
  expect(await el(page, 3)).toMatchObject({ x: 601, y: 610 });
  expect(await el(page, 4)).toMatchObject({ x: 40, y: 800 });

  await page.click('#docTitle');
  await page.keyboard.press('ArrowLeft');
  expect(await el(page, 1)).toMatchObject({ x: 11, y: 20 });

  // Undo steps back one press.
  await page.mouse.click(5 + (await stage(page)).left, 1070 * (await stage(page)).s + (await stage(page)).top);
  await page.keyboard.press('Control+z');
  expect(await el(page, 1)).toMatchObject({ x: 11, y: 10 });
});

test('in a group drag the locked elements stay where they are', async ({ page }) => {
  await open(page, [pic(1, { x: 100, y: 100 }), pic(2, { x: 400, y: 100, locked: true }), pic(3, { x: 700, y: 100 })]);
  await page.keyboard.press('Control+a');
  await expect(page.locator('#stageEls .el.selected')).toHaveCount(3);
  await drag(page, await at(page, 150, 150), 37, 53);
  const [a, b, c] = [await el(page, 1), await el(page, 2), await el(page, 3)];
  expect(a.x).toBeCloseTo(137, 3);
  expect(a.y).toBeCloseTo(153, 3);
  expect(c.x).toBeCloseTo(737, 3);
  expect([b.x, b.y]).toEqual([400, 100]);
});

test('a fifth featured digit is refused; running digits are not limited', async ({ page }) => {
  const bold = (id: number) => text(id, { numType: 'bold', role: 'bold', text: '8', x: id * 100 });
  await open(page, [bold(1), bold(2), bold(3), bold(4)]);
  await page.click('.el-tab[data-tab="add"]');
  await page.click('[data-preset="bold"]');
  await expect(page.locator('#toast')).toHaveText('⭐ เลขเด่นเพิ่มได้ไม่เกิน 4 ตัว');
  expect(await page.evaluate(() => (window as any).doc.elements.length)).toBe(4);

  await page.click('[data-preset="run"]');
  await expect(page.locator('#stageEls .el')).toHaveCount(5);
  const added = await page.evaluate(() => (window as any).doc.elements[4]);
  expect(added).toMatchObject({ numType: 'run', text: '5', x: 465, y: 480, fontSize: 120, locked: false });
  // The new element is selected alone and the style tab shows it.
  await expect(page.locator('#tabNum')).toBeVisible();
  await expect(page.locator('#stText')).toHaveValue('5');
  await expect(page.locator('.layer-row').first()).toHaveClass(/primary/);
});

test('the style panel restyles every selected element at once', async ({ page }) => {
  await open(page, [text(1, { x: 10, y: 10 }), text(2, { x: 10, y: 300 }), text(3, { x: 10, y: 600 })]);
  await page.click('#layersAllBtn');
  await expect(page.locator('#styleMulti')).toHaveText('✎ กำลังแก้ 3 รายการพร้อมกัน');
  await page.fill('#stColorText', '#ff0000');
  await page.press('#stColorText', 'Enter');
  await page.click('#stSizeUp');
  const els = await page.evaluate(() => (window as any).doc.elements);
  expect(els.map((e: El) => [e.color, e.fontSize])).toEqual([['#ff0000', 64], ['#ff0000', 64], ['#ff0000', 64]]);
  await expect(page.locator('#stSize')).toHaveValue('64');
});
