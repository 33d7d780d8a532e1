// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { featuredCount, logoSizes, presetElement } from '../../../src/designer/addPresets';
import { baseText } from '../../../src/sheet/doc/defaultLayout';
import type { AnimalElement, ImageElement, SheetElement, TextElement } from '../../../src/sheet/doc/doc';
import { selectAllIds, selectRange, toggleSelId } from '../../../src/designer/selection';
import { applyResize, resizeStart } from '../../../src/designer/stageResize';
import { editor, setWorkingDoc } from '../../../src/designer/state';
import { alignSel, bumpSize, centerSel, dupSel, toggleLock, updSel } from '../../../src/designer/styleOps';

const pic = (id: number, over: Partial<ImageElement> = {}): ImageElement =>
  ({ id, type: 'image', x: 0, y: 0, w: 100, h: 50, src: 'data:,', locked: false, ...over });
const set = (over: Partial<AnimalElement> = {}): AnimalElement => ({
  id: 9, type: 'animal', animal: 'หมู', pattern: 'bottom', imgSize: 210, gap: 12, x: 5, y: 6, w: 300, h: 300, locked: false,
  fontFamily: 'Kanit', weight: '800', fontSize: 76, color: '#FFD700',
  strokeOn: true, strokeColor: '#000000', strokeWidth: 6, shadowOn: true, shadowColor: '#000000', shadowBlur: 8, ...over,
});

function use(elements: SheetElement[], ratio = '1:1', sel: number[] = [], primary: number | null = null): void {
  setWorkingDoc({ ratio, bg: null, bgColor: '#222b45', elements });
  editor.selIds = sel;
  editor.selId = primary ?? (sel.length ? sel[sel.length - 1] : null);
}
const byId = (id: number) => editor.doc.elements.find((e) => e.id === id)!;

beforeEach(() => localStorage.clear());

describe('selection', () => {
  it('Ctrl-clicking a selected element removes it and makes the last remaining member primary', () => {
    use([baseText(1), baseText(2), baseText(3)], '1:1', [1, 3, 2], 2);
    toggleSelId(2);
    expect([editor.selIds, editor.selId]).toEqual([[1, 3], 3]);
    toggleSelId(3);
    toggleSelId(1);
    expect([editor.selIds, editor.selId]).toEqual([[], null]);
  });

  it('removing a member that is not primary also hands primary to the last remaining member', () => {
    use([baseText(1), baseText(2), baseText(3)], '1:1', [3, 1, 2], 3);
    toggleSelId(2);
    expect([editor.selIds, editor.selId]).toEqual([[3, 1], 1]);
  });

  it('a range runs in document order between the primary and the element, which becomes primary', () => {
    use([baseText(4), baseText(2), baseText(9), baseText(1)], '1:1', [1], 1);
    selectRange(2);
    expect([editor.selIds, editor.selId]).toEqual([[2, 9, 1], 2]);
    use([baseText(4), baseText(2)]);
    selectRange(2);
    expect([editor.selIds, editor.selId]).toEqual([[2], 2]);
  });

  it('select all takes document order with the top-most primary', () => {
    use([baseText(4), baseText(2), baseText(9)]);
    selectAllIds();
    expect([editor.selIds, editor.selId]).toEqual([[4, 2, 9], 9]);
  });
});

describe('resizing from the handle', () => {
  it.each([
    ['a text 200 wide dragged 100 right', baseText(1, { w: 200, fontSize: 60 }), 100, { w: 300, fontSize: 90 }],
    ['a text dragged far left stops at width 30 and size 8', baseText(1, { w: 200, fontSize: 20 }), -500, { w: 30, fontSize: 8 }],
    ['a picture keeps its proportions', pic(1, { w: 100, h: 50 }), 100, { w: 200, h: 100 }],
    ['an animal set scales picture, numbers and gap', set(), 150, { imgSize: 315, fontSize: 114, gap: 18 }],
    ['an animal set stops at 0.15 of its size', set(), -1000, { imgSize: 31.5, gap: 1.8, fontSize: 11.4 }],
    ['animal numbers stop at size 6', set({ fontSize: 20 }), -1000, { fontSize: 6 }],
  ])('%s', (_name, el, dx, want) => {
    const corner = [el.x, el.y];
    applyResize(el, resizeStart(el), dx);
    for (const [k, v] of Object.entries(want)) expect((el as unknown as Record<string, number>)[k]).toBeCloseTo(v, 9);
    expect([el.x, el.y]).toEqual(corner);
  });
});

describe('style and element commands', () => {
  it('restyling, size steps, centring and aligning apply to every selected element, locked ones too', () => {
    use([baseText(1, { w: 200, fontSize: 10 }), baseText(2, { locked: true, w: 400 }), pic(3), baseText(4)], '3:4', [1, 2, 3]);
    updSel('color', '#123456');
    expect([byId(1), byId(2)].map((e) => (e as TextElement).color)).toEqual(['#123456', '#123456']);
    expect('color' in byId(3)).toBe(false);
    expect((byId(4) as TextElement).color).toBe('#FFD700');
    bumpSize(-4);
    bumpSize(-4);
    expect((byId(1) as TextElement).fontSize).toBe(8);
    centerSel();
    expect([byId(1).x, byId(2).x, byId(3).x]).toEqual([440, 340, 490]);
    // On a 3:4 sheet a text of size 100 at the bottom sits at 1440 − 110.
    (byId(2) as TextElement).fontSize = 100;
    alignSel('bottom');
    expect(byId(2).y).toBeCloseTo(1330, 9);
    expect(byId(3).y).toBe(1390);
  });

  it('text and date format go to the primary only; typing stops the automatic date, a format restarts it', () => {
    const date = baseText(2, { role: 'date', autoDate: true, text: 'x' });
    use([baseText(1, { text: 'a' }), date], '1:1', [1, 2], 2);
    updSel('text', '5 มิ.ย.');
    expect([(byId(1) as TextElement).text, date.text, date.autoDate]).toEqual(['a', '5 มิ.ย.', false]);
    updSel('dateFmt', 'num_be', new Date(2026, 5, 2));
    expect([date.text, date.autoDate, date.dateFmt]).toEqual(['02/06/2569', true, 'num_be']);
  });

  it('duplicates are unlocked copies 30 right and down, on top, selected, the last one primary', () => {
    use([baseText(1, { x: 10, y: 20, locked: true }), baseText(2), baseText(7, { x: 0, y: 0 })], '1:1', [7, 1]);
    dupSel();
    const copies = editor.doc.elements.slice(3);
    expect(copies.map((c) => [c.id, c.x, c.y, c.locked])).toEqual([[8, 40, 50, false], [9, 30, 30, false]]);
    expect([editor.selIds, editor.selId]).toEqual([[8, 9], 9]);
  });

  it('lock takes the opposite of the primary for all selected', () => {
    use([baseText(1, { locked: true }), baseText(2)], '1:1', [1, 2], 2);
    toggleLock();
    expect([byId(1).locked, byId(2).locked]).toEqual([true, true]);
  });
});

describe('presets and logos', () => {
  it('a preset is centred across, 60 above the middle, in the last font; a date is automatic', () => {
    const el = presetElement('date', 3, 'Mitr', 1350, '2 มิถุนายน 2569')!;
    expect(el).toMatchObject({ id: 3, role: 'date', autoDate: true, text: '2 มิถุนายน 2569', x: 290, y: 615, w: 500, fontSize: 44, fontFamily: 'Mitr', color: '#FFFFFF' });
    expect(presetElement('bold', 4, 'Kanit', 1080, '')).toMatchObject({ numType: 'bold', role: 'bold', text: '8', x: 465, weight: '800' });
    expect(presetElement('nope', 5, 'Kanit', 1080, '')).toBeNull();
  });

  it('counts featured digits by numType only', () => {
    expect(featuredCount([baseText(1, { numType: 'bold' }), baseText(2, { role: 'bold' }), baseText(3, { numType: 'run' })])).toBe(1);
  });

  it('a 1200 × 400 logo is stored 600 × 200 and placed 300 × 100; small ones are not enlarged', () => {
    expect(logoSizes(1200, 400)).toEqual({ pngW: 600, pngH: 200, w: 300, h: 100 });
    expect(logoSizes(200, 100)).toEqual({ pngW: 200, pngH: 100, w: 300, h: 150 });
  });
});
