// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { jobLotteries } from '../../../src/batch/cli';

beforeEach(() => {
  localStorage.clear();
  localStorage.setItem('lotto_names', JSON.stringify({ 'หวยลาว': 'ลาวเด็ด' }));
  localStorage.setItem('lotto_custom_lotto', JSON.stringify(['abc']));
  localStorage.setItem('lotto_ai_fav', JSON.stringify(['ฮานอย', 'หวยออมสิน']));
});

describe('the command line\'s lotteries', () => {
  it.each([
    [['ลาวเด็ด', 'abc', 'ฮานอย HD', 'หวยลาว'], { ok: true, names: ['หวยลาว', 'abc', 'ฮานอย HD'] }],
    [['หวยลาว', 'ไม่มี'], { ok: false, unknown: 'ไม่มี' }],
    [['ฮานอยhd'], { ok: false, unknown: 'ฮานอยhd' }],
  ])('%j gives %j', (lotteries, expected) => {
    expect(jobLotteries({ lotteries, savedList: false })).toEqual(expected);
  });

  it('takes the saved list in its order', () => {
    expect(jobLotteries({ lotteries: [], savedList: true })).toEqual({ ok: true, names: ['ฮานอย', 'หวยออมสิน'] });
  });
});
