import { describe, expect, it } from 'vitest';
import type { ImageElement, SheetElement } from '../../../src/sheet/doc/doc';
import { baseText } from '../../../src/sheet/doc/defaultLayout';
import { elBox, smartSnap, type SnapFlags } from '../../../src/designer/snap';

const pic = (id: number, x: number, y: number, w = 100, h = 100): ImageElement =>
  ({ id, type: 'image', x, y, w, h, src: '', locked: false });

const sheet = (elements: SheetElement[], ratio = '1:1') => ({ ratio, elements });
const ON: SnapFlags = { snap: true, guides: true, shift: false };

describe('smartSnap alignment', () => {
  // At s = 0.5 the threshold is 7 / 0.5 = 14 sheet pixels.
  it.each([
    ['13 from the centre line snaps onto it', 527, 540],
    ['15 from it stays', 525, 525],
    ['13 right of the centre line snaps back', 553, 540],
  ])('%s', (_name, x, want) => {
    const e = pic(1, x, 300);
    const r = smartSnap(sheet([e]), e, 0.5, ON);
    expect(r.x).toBe(want);
    expect(r.y).toBe(300);
  });

  it('the threshold is 7 screen pixels at any zoom', () => {
    const e = pic(1, 532, 300);
    expect(smartSnap(sheet([e]), e, 1, ON).x).toBe(532);
    expect(smartSnap(sheet([e]), e, 0.5, ON).x).toBe(540);
  });

  it('a sheet line gives a guide over the whole sheet height', () => {
    const e = pic(1, 527, 300);
    const r = smartSnap(sheet([e], '3:4'), e, 0.5, ON);
    expect(r.lines).toEqual([{ kind: 'v', at: 540, from: 0, to: 1440 }]);
  });

  it('with Shift held the guide shows but the element does not move', () => {
    const e = pic(1, 527, 300);
    const r = smartSnap(sheet([e]), e, 0.5, { ...ON, shift: true });
    expect(r.x).toBe(527);
    expect(r.lines).toEqual([{ kind: 'v', at: 540, from: 0, to: 1080 }]);
  });

  it('snapping off keeps the position; guides off draws nothing; both off does nothing', () => {
    const e = pic(1, 527, 300);
    expect(smartSnap(sheet([e]), e, 0.5, { ...ON, snap: false })).toMatchObject({ x: 527, lines: [{ at: 540 }] });
    expect(smartSnap(sheet([e]), e, 0.5, { ...ON, guides: false })).toEqual({ x: 540, y: 300, lines: [], marks: [] });
    expect(smartSnap(sheet([e]), e, 0.5, { snap: false, guides: false, shift: false })).toEqual({ x: 527, y: 300, lines: [], marks: [] });
  });

  it('of two equally near pairs the first (E left before E right) wins', () => {
    // E left 5 is 5 from the sheet edge 0; E right 105 is 5 from the other's left 110.
    const other = pic(2, 110, 600);
    const e = pic(1, 5, 300);
    const r = smartSnap(sheet([other, e]), e, 1, ON);
    expect(r.x).toBe(0);
  });

  it('a strictly nearer later candidate replaces the kept one', () => {
    const other = pic(2, 108, 600);
    const e = pic(1, 5, 300); // right 105 is 3 from 108, left 5 is 5 from 0
    expect(smartSnap(sheet([other, e]), e, 1, ON).x).toBe(8);
  });

  it('a guide to another element spans both boxes', () => {
    const other = pic(2, 200, 700, 100, 50);
    const e = pic(1, 203, 300);
    const r = smartSnap(sheet([other, e]), e, 1, ON);
    expect(r.x).toBe(200);
    expect(r.lines).toContainEqual({ kind: 'v', at: 200, from: 300, to: 750 });
  });

  it('locked elements are candidates too', () => {
    const other = { ...pic(2, 200, 700), locked: true };
    const e = pic(1, 204, 300);
    expect(smartSnap(sheet([other, e]), e, 1, ON).x).toBe(200);
  });

  it('texts are 1.12 × their size high', () => {
    const b = elBox(baseText(1, { x: 10, y: 20, w: 300, fontSize: 50 }));
    expect(b.height).toBeCloseTo(56, 9);
    expect(b).toMatchObject({ left: 10, top: 20, width: 300, right: 310, cx: 160 });
    expect(b.bottom).toBeCloseTo(76, 9);
    expect(elBox(pic(2, 0, 0, 80, 30)).height).toBe(30);
  });
});

describe('smartSnap equal spacing', () => {
  // L ends at 300, R starts at 700, all in one row; E is 100 wide, so the centred x is 450.
  const row = (x: number) => {
    const L = pic(1, 100, 405, 200, 90);
    const R = pic(2, 700, 405, 200, 90);
    const E = pic(3, x, 400, 100, 100);
    return { doc: sheet([L, R, E]), E };
  };

  it('an element between two others gets both marks and is centred within the threshold', () => {
    const { doc, E } = row(446);
    const r = smartSnap(doc, E, 0.5, ON);
    expect(r.x).toBe(450);
    expect(r.marks).toEqual([
      { kind: 'h', from: 300, to: 450, at: 450, label: '150' },
      { kind: 'h', from: 550, to: 700, at: 450, label: '150' },
    ]);
  });

  it('unequal gaps outside the threshold still get both marks with their own labels', () => {
    const { doc, E } = row(380);
    const r = smartSnap(doc, E, 1, ON);
    expect(r.x).toBe(380);
    expect(r.marks.map((m) => m.label)).toEqual(['80', '220']);
  });

  it('a neighbour outside the row gives no marks', () => {
    const L = pic(1, 100, 405, 200, 90);
    const R = pic(2, 700, 600, 200, 90);
    const E = pic(3, 446, 400);
    expect(smartSnap(sheet([L, R, E]), E, 0.5, ON).marks).toEqual([]);
  });

  it('the nearest neighbour on each side is used', () => {
    const far = pic(1, 0, 405, 50, 90);
    const L = pic(2, 100, 405, 200, 90);
    const R = pic(3, 700, 405, 200, 90);
    const E = pic(4, 446, 400);
    const r = smartSnap(sheet([far, L, R, E]), E, 0.5, ON);
    expect(r.marks[0]).toMatchObject({ from: 300, to: 450 });
  });

  it('down: an element between one above and one below is centred with two vertical marks', () => {
    const U = pic(1, 405, 100, 90, 200);
    const V = pic(2, 405, 700, 90, 200);
    const E = pic(3, 600, 446);
    // E overlaps neither horizontally: no marks.
    expect(smartSnap(sheet([U, V, E]), E, 0.5, ON).marks).toEqual([]);
    const E2 = pic(3, 397, 446);
    const r = smartSnap(sheet([U, V, E2]), E2, 0.5, { ...ON, guides: true });
    expect(r.y).toBe(450);
    expect(r.marks).toEqual([
      { kind: 'v', from: 300, to: 450, at: 450, label: '150' },
      { kind: 'v', from: 550, to: 700, at: 450, label: '150' },
    ]);
  });
});
