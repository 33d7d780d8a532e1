import { describe, expect, it } from 'vitest';
import { baseText, copyPlainData, defaultLayoutElements, generatedSheetDoc, fillTemplateDoc, type SheetDoc, type TextElement } from '../../../src/sheet';

const JUNE_2 = new Date(2026, 5, 2, 9, 0);

function template(): SheetDoc {
  return {
    ratio: '4:5', bg: null, bgColor: '#123456', dateLang: 'la',
    elements: [
      ...defaultLayoutElements(1, '1 มกราคม 2569'),
      baseText(20, { role: 'title', text: 'second title' }),
      baseText(21, { role: 'date', autoDate: false, text: 'typed by hand' }),
      baseText(22, { numType: 'run', text: '0' }),
      { id: 23, type: 'image', x: 0, y: 0, w: 10, h: 10, locked: false, src: 'data:image/png;base64,AAAA' },
    ],
  };
}

const texts = (doc: SheetDoc) => doc.elements.filter((e): e is TextElement => e.type === 'text');

describe('the generated sheet', () => {
  it('never changes the template', () => {
    const tpl = template();
    const before = JSON.stringify(tpl);
    generatedSheetDoc(tpl, 'ลาวพัฒนา', { now: JUNE_2 });
    expect(JSON.stringify(tpl)).toBe(before);
  });

  it('puts the title into every title element, today into automatic dates only', () => {
    const { doc } = generatedSheetDoc(template(), 'ลาวพัฒนา', { now: JUNE_2 });
    expect(texts(doc).filter((e) => e.role === 'title').map((e) => e.text)).toEqual(['ลาวพัฒนา', 'ลาวพัฒนา']);
    // The template's language is Lao; a date typed by hand stays as typed.
    expect(texts(doc).filter((e) => e.role === 'date').map((e) => e.text)).toEqual(['2 ມິຖຸນາ 2569', 'typed by hand']);
  });

  it('builds the numbers from the new featured digit and keeps everything else', () => {
    const tpl = template();
    const { doc, featured } = generatedSheetDoc(tpl, 'x', { now: JUNE_2 });
    const [d] = featured;
    expect(featured).toHaveLength(1);
    const kind = (k: string) => texts(doc).filter((e) => e.numType === k).map((e) => e.text);
    expect(kind('bold')).toEqual([d]);
    for (const t of [...kind('2d'), ...kind('3d')]) expect(t.startsWith(d)).toBe(true);
    expect(kind('run')).toEqual([d]);
    const fixed = (s: SheetDoc) => JSON.stringify({ ...s, elements: s.elements.filter((e) => !('numType' in e) && (e as TextElement).role === undefined) });
    expect(fixed(doc)).toBe(fixed(tpl));
  });

  it('stops before the dates for single sheets, which refresh them on opening', () => {
    const { doc } = fillTemplateDoc(template(), 'x');
    expect(texts(doc).find((e) => e.role === 'date')?.text).toBe('1 มกราคม 2569');
  });

  it.each([
    ['no document', undefined],
    ['null', null],
    ['a text', 'oops'],
    ['an array', []],
  ])('refuses a template with %s', (_what, bad) => {
    expect(() => generatedSheetDoc(bad, 'x')).toThrow();
  });

  it('repairs a damaged document instead of failing on it', () => {
    const { doc } = generatedSheetDoc({ ratio: '1:1', elements: [null, 7, baseText(1, { role: 'title' })] }, 'ok');
    expect(doc.elements).toHaveLength(1);
    expect(texts(doc)[0].text).toBe('ok');
    expect(doc.bgColor).toBe('#222b45');
  });
});

describe('copying a template document', () => {
  const cases: Array<[string, unknown]> = [
    ['nested objects and arrays', { a: [1, 'x', { b: true, c: null }], d: { e: [] } }],
    ['values JSON leaves out or nulls', { keep: 1, gone: undefined, fn: () => 1, list: [undefined, NaN, Infinity, 2] }],
    ['a value with toJSON', { when: new Date(Date.UTC(2026, 0, 5)) }],
    ['plain values', 'text'],
  ];
  it.each(cases)('gives what a JSON round trip gives: %s', (_, value) => {
    expect(copyPlainData(value)).toEqual(JSON.parse(JSON.stringify(value)));
  });

  it('copies every object: changing the copy leaves the template alone', () => {
    const tpl = template();
    const copy = copyPlainData(tpl) as SheetDoc;
    expect(copy).not.toBe(tpl);
    expect(copy.elements[0]).not.toBe(tpl.elements[0]);
    (copy.elements[0] as TextElement).text = 'changed';
    expect((tpl.elements[0] as TextElement).text).not.toBe('changed');
  });
});
