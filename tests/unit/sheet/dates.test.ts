import { describe, expect, it } from 'vitest';
import { formatDate, refreshDocDates } from '../../../src/sheet/doc/dates';
import { baseText } from '../../../src/sheet/doc/defaultLayout';
import type { SheetDoc } from '../../../src/sheet/doc/doc';

const JUNE_2 = new Date(2026, 5, 2, 10, 30);

describe('formatDate on 2 June 2026', () => {
  it.each([
    ['full_be', '2 มิถุนายน 2569', '2 ມິຖຸນາ 2569'],
    ['full_ce', '2 มิถุนายน 2026', '2 ມິຖຸນາ 2026'],
    ['daymon', '2 มิถุนายน', '2 ມິຖຸນາ'],
    ['short_be', '2 มิ.ย. 2569', '2 ມິ.ຖ. 2569'],
    ['short_ce', '2 มิ.ย. 2026', '2 ມິ.ຖ. 2026'],
    ['num_be', '02/06/2569', '02/06/2569'],
    ['num_ce', '02-06-2026', '02-06-2026'],
    ['num_short', '02/6/26', '02/6/26'],
    ['no_such_key', '2 มิถุนายน 2569', '2 ມິຖຸນາ 2569'],
  ])('%s', (key, thai, lao) => {
    expect(formatDate(key, 'th', JUNE_2)).toBe(thai);
    expect(formatDate(key, 'la', JUNE_2)).toBe(lao);
  });

  it('any language other than "la" is Thai', () => {
    expect(formatDate('full_be', 'xx', JUNE_2)).toBe('2 มิถุนายน 2569');
    expect(formatDate(undefined, undefined, JUNE_2)).toBe('2 มิถุนายน 2569');
  });

  it('pads the year of num_short for years ending in 0 to 9', () => {
    expect(formatDate('num_short', 'th', new Date(2105, 0, 9))).toBe('09/1/05');
  });
});

describe('automatic dates', () => {
  function doc(dateLang?: 'th' | 'la'): SheetDoc {
    return {
      ratio: '1:1', bg: null, bgColor: '#222b45', dateLang,
      elements: [
        baseText(1, { text: 'old', autoDate: true, dateFmt: 'num_be' }),
        baseText(2, { text: 'old', role: 'date' }),
        baseText(3, { text: 'typed by hand', role: 'date', autoDate: false }),
        baseText(4, { text: 'caption' }),
      ],
    };
  }

  it('refreshes automatic dates in their format and the document language', () => {
    const d = doc('la');
    refreshDocDates(d, JUNE_2);
    const texts = d.elements.map((e) => (e.type === 'text' ? e.text : ''));
    expect(texts).toEqual(['02/06/2569', '2 ມິຖຸນາ 2569', 'typed by hand', 'caption']);
  });

  it('an older date element without autoDate becomes automatic', () => {
    const d = doc();
    refreshDocDates(d, JUNE_2);
    const second = d.elements[1];
    expect(second.type === 'text' && second.autoDate).toBe(true);
    expect(second.type === 'text' && second.text).toBe('2 มิถุนายน 2569');
  });
});
