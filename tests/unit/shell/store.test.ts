// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { load, save } from '../../../src/shell/store';

describe('load', () => {
  beforeEach(() => localStorage.clear());

  it.each([
    ['never written', undefined, 'dflt'],
    ['JSON null', 'null', 'dflt'],
    ['unparsable text', '{oops', 'dflt'],
    ['the number 0', '0', 0],
    ['false', 'false', false],
    ['an empty text', '""', ''],
    ['an object', '{"a":1}', { a: 1 }],
  ])('%s', (_what, stored, expected) => {
    if (stored !== undefined) localStorage.setItem('lotto_x', stored);
    expect(load('lotto_x', 'dflt')).toEqual(expected);
  });
});

describe('save', () => {
  beforeEach(() => localStorage.clear());

  it('stores JSON text that load reads back', () => {
    expect(save('lotto_y', { n: [1, 2] })).toBe(true);
    expect(localStorage.getItem('lotto_y')).toBe('{"n":[1,2]}');
    expect(load('lotto_y', null)).toEqual({ n: [1, 2] });
  });

  it('a refused write answers false, warns, and keeps the old value', () => {
    save('lotto_z', 'old');
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const spy = vi.spyOn(localStorage, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(save('lotto_z', 'new')).toBe(false);
    spy.mockRestore();
    expect(warn).toHaveBeenCalledWith('save failed (quota?)');
    warn.mockRestore();
    expect(load('lotto_z', null)).toBe('old');
  });
});
