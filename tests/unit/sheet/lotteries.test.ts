import { describe, expect, it } from 'vitest';
import {
  ADDED_CAT_LABEL, CATALOGUE_NAMES, FLAG_CODES, LOTTO_CATS, addedLottos, allCats, batchDownloadName, batchFileName, countryOf,
  custName, customNames, dateFolderName, findLotto,
} from '../../../src/sheet';

describe('the lottery catalogue', () => {
  it('holds 109 distinct names in six categories of 4, 24, 16, 34, 15 and 16', () => {
    expect(LOTTO_CATS.map((c) => c.names.length)).toEqual([4, 24, 16, 34, 15, 16]);
    expect(new Set(CATALOGUE_NAMES).size).toBe(109);
  });

  it('shows added lotteries as a seventh category, last, only while there are any', () => {
    const cats = allCats(['abc', 'ลาวใหม่']);
    expect(cats).toHaveLength(7);
    expect(cats[6]).toMatchObject({ label: ADDED_CAT_LABEL, names: ['abc', 'ลาวใหม่'], added: true });
    expect(allCats([])).toHaveLength(6);
  });

  it.each([
    ['หุ้นตลาด', 'th'], ['หวยธกส.', 'th'], ['หวยรัฐบาลไทย', 'th'], ['หวยออมสิน', 'th'],
    ['Grand', 'my'], ['มาเลย์', 'my'],
    ['ฮาVIP', 'vn'], ['เวียดนามพิเศษ-เช้า', 'vn'], ['ฮานอย VISA', 'vn'], ['นอย Extra', 'vn'],
    ['ฮ่องกง VISA', 'hk'], ['หุ้นฮั่งเส็งรวม', 'hk'],
    ['ดาว-Star', 'us'], ['หุ้นดาวโจนส์', 'us'], ['ลาวสตาร์', 'la'], ['หวยลาว', 'la'], ['สาละวัน VISA', 'la'],
    ['หุ้นนิเคอิรวม', 'jp'], ['จีน-VIP รวม', 'cn'], ['หุ้นไต้หวัน', 'tw'], ['หุ้นอียิปต์', 'eg'],
    ['หุ้น3รัฐรวม', null], ['abc', null], ['grand', null],
  ])('countryOf(%s) is %s', (name, code) => {
    expect(countryOf(name)).toBe(code);
  });

  it('gives every catalogue lottery but one a country that has a flag', () => {
    const none = CATALOGUE_NAMES.filter((n) => countryOf(n) === null);
    expect(none).toEqual(['หุ้น3รัฐรวม']);
    for (const n of CATALOGUE_NAMES) if (countryOf(n)) expect(FLAG_CODES).toContain(countryOf(n));
  });

  it('shows the custom name when there is one, and reads stored values defensively', () => {
    const names = customNames({ 'หุ้นไทยรวม': 'ไทย/เย็น', x: 5, y: '' });
    expect(names).toEqual({ 'หุ้นไทยรวม': 'ไทย/เย็น' });
    expect(custName(names, 'หุ้นไทยรวม')).toBe('ไทย/เย็น');
    expect(custName(names, 'หวยลาว')).toBe('หวยลาว');
    expect(custName(names, 'constructor')).toBe('constructor');
    expect(addedLottos(['a', 7, 'a', '', 'b'])).toEqual(['a', 'b']);
    expect(addedLottos('junk')).toEqual([]);
  });

  it.each([
    ['หวยลาว', 'หวยลาว'], ['ลาวเด็ด', 'หวยลาว'], ['abc', 'abc'], ['ไม่มี', null], ['หุ้นไทยรวม', 'หุ้นไทยรวม'],
  ])('finds %s as %s by catalogue, added or display name', (query, found) => {
    expect(findLotto(query, ['abc'], { 'หวยลาว': 'ลาวเด็ด' })).toBe(found);
  });
});

describe('batch file names', () => {
  it('names the dated folder by the local day, month and year without leading zeros', () => {
    expect(dateFolderName(new Date(2026, 0, 5, 23, 59))).toBe('ใบแนวทาง 5-1-2026');
    expect(dateFolderName(new Date(2026, 11, 25))).toBe('ใบแนวทาง 25-12-2026');
  });

  it.each([
    [1, 'หวยลาว', '01_หวยลาว.png'],
    [2, 'ไทย/เย็น', '02_ไทย_เย็น.png'],
    [3, 'a\\b:c*d?e"f<g>h|i', '03_a_b_c_d_e_f_g_h_i.png'],
    [99, 'x', '99_x.png'],
    [100, 'ฮานอย HD', '100_ฮานอย HD.png'],
  ])('position %i with %s writes %s', (i, name, file) => {
    expect(batchFileName(i, name)).toBe(file);
  });

  it('prefixes downloads with the folder name, white space made underscores', () => {
    expect(batchDownloadName('ใบแนวทาง 5-1-2026', batchFileName(2, 'ฮานอย HD'))).toBe('ใบแนวทาง_5-1-2026_02_ฮานอย HD.png');
  });
});
