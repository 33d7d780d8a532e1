import { describe, expect, it } from 'vitest';
import { baseText, defaultLayoutElements } from '../../../src/sheet/doc/defaultLayout';
import { nextUid, ratioHeight, type SheetDoc } from '../../../src/sheet/doc/doc';
import { asSheetDoc, promoteFeaturedDigit, repairRatio } from '../../../src/sheet/doc/prepareDoc';
import { bgImportSize } from '../../../src/sheet/encode/bgImport';

function sheet(elements: SheetDoc['elements'], ratio = '1:1'): SheetDoc {
  return { ratio, bg: null, bgColor: '#222b45', elements };
}

describe('ratio repair', () => {
  it('a 4:3 document opens as 1:1 with its elements unchanged', () => {
    const el = baseText(1, { x: 10, y: 1300 });
    const d = sheet([el], '4:3');
    repairRatio(d);
    expect(d.ratio).toBe('1:1');
    expect(d.elements[0]).toEqual(el);
  });

  it.each([['1:1', 1080], ['4:5', 1350], ['3:4', 1440], ['4:3', 1080], [undefined, 1080]])(
    'height of %s is %i', (r, h) => expect(ratioHeight(r)).toBe(h));
});

describe('featured digit migration', () => {
  it('promotes the first of two equally large running digits', () => {
    const d = sheet([
      baseText(1, { numType: 'run', fontSize: 100 }),
      baseText(2, { numType: 'run', fontSize: 120 }),
      baseText(3, { numType: 'run', fontSize: 120 }),
    ]);
    promoteFeaturedDigit(d);
    expect(d.elements.map((e) => (e.type === 'text' ? [e.numType, e.role] : null))).toEqual([
      ['run', undefined], ['bold', 'bold'], ['run', undefined],
    ]);
  });

  it('leaves a sheet that has a featured digit alone', () => {
    const d = sheet([baseText(1, { numType: 'bold', role: 'bold', fontSize: 10 }), baseText(2, { numType: 'run', fontSize: 200 })]);
    promoteFeaturedDigit(d);
    expect(d.elements[1].type === 'text' && d.elements[1].numType).toBe('run');
  });

  it('does nothing without running digits', () => {
    const d = sheet([baseText(1, { numType: '2d' })]);
    promoteFeaturedDigit(d);
    expect(d.elements[0].type === 'text' && d.elements[0].numType).toBe('2d');
  });
});

describe('stored documents', () => {
  it.each([null, 5, 'text', [1, 2]])('%s is not a document', (v) => expect(asSheetDoc(v)).toBeNull());

  it('a document with damaged fields keeps what can be read', () => {
    const d = asSheetDoc({ ratio: '1:1', bg: 7, elements: [baseText(4), null, 'x'] });
    expect(d?.bg).toBeNull();
    expect(d?.bgColor).toBe('#222b45');
    expect(d?.elements.map((e) => e.id)).toEqual([4]);
  });
});

describe('default layout', () => {
  it('has eleven elements with ids from the counter and the date text', () => {
    const els = defaultLayoutElements(5, '2 มิถุนายน 2569');
    expect(els.map((e) => e.id)).toEqual([5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]);
    expect(nextUid({ elements: els })).toBe(16);
    expect(els[0]).toMatchObject({ role: 'title', text: 'แนวทางรัฐบาล', x: 240, y: 120, w: 600, fontSize: 80, weight: '800' });
    expect(els[1]).toMatchObject({ role: 'date', autoDate: true, text: '2 มิถุนายน 2569', color: '#FFFFFF' });
    expect(els[3]).toMatchObject({ role: 'bold', numType: 'bold', text: '8', fontSize: 150 });
    expect(els.filter((e) => e.numType === '2d').map((e) => e.text)).toEqual(['82', '83', '85']);
    expect(els.filter((e) => e.numType === '3d').map((e) => [e.x, e.text])).toEqual([[150, '182'], [430, '385'], [710, '885']]);
  });

  it('the id counter of an empty document is 1', () => expect(nextUid({ elements: [] })).toBe(1));
});

describe('background import size', () => {
  it.each([
    [4000, 3000, 1280, 960],
    [800, 600, 800, 600],
    [1281, 1000, 1280, 999],
  ])('%ix%i becomes %ix%i', (w, h, ew, eh) => expect(bgImportSize(w, h)).toEqual({ w: ew, h: eh }));
});
