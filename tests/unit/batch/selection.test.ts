import { describe, expect, it } from 'vitest';
import { matchesQuery, toggled, withCategory, without } from '../../../src/batch/selection';

describe('the batch selection', () => {
  it('keeps A first when A, then B, then A\'s whole category are chosen', () => {
    let sel = toggled([], 'A', true);
    sel = toggled(sel, 'B', true);
    sel = withCategory(sel, ['X', 'A', 'Y']);
    expect(sel).toEqual(['A', 'B', 'X', 'Y']);
  });

  it('appends a toggled-on name at the end and removes a toggled-off one', () => {
    expect(toggled(['A', 'B'], 'A', true)).toEqual(['B', 'A']);
    expect(toggled(['A', 'B'], 'A', false)).toEqual(['B']);
    expect(without(['A', 'B'], 'C')).toEqual(['A', 'B']);
  });

  it.each([
    ['', true], ['  ', true], ['ไทย', true], ['รวม', true], ['เด็ด', true], [' เด็ด ', true], ['ลาว', false], ['Thai', false],
  ])('search %j finds หุ้นไทยรวม shown as ไทยเด็ด: %s', (query, found) => {
    expect(matchesQuery(query, 'หุ้นไทยรวม', 'ไทยเด็ด')).toBe(found);
  });
});
