// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { keepStoredAside, load, save } from '../../../src/shell/store';
import { keepsEverything, onDamagedKept } from '../../../src/shell/damaged';
import { toast } from '../../../src/shell/toast';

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

describe('damaged values', () => {
  beforeEach(() => {
    localStorage.clear();
    document.body.innerHTML = '<div id="toast"></div>';
    onDamagedKept(toast);
  });
  const toastText = () => document.getElementById('toast')!.textContent;

  it('an unparsable text is kept under key.damaged before a write replaces it, and told once', () => {
    localStorage.setItem('lotto_d', '{"half":');
    expect(load('lotto_d', 'dflt')).toBe('dflt');
    expect(localStorage.getItem('lotto_d.damaged')).toBe('{"half":');
    expect(toastText()).toContain('lotto_d.damaged');
    document.getElementById('toast')!.textContent = '';
    expect(load('lotto_d', 'dflt')).toBe('dflt');
    expect(toastText()).toBe('');
    expect(save('lotto_d', { ok: 1 })).toBe(true);
    expect(localStorage.getItem('lotto_d.damaged')).toBe('{"half":');
  });

  it('a write over a damaged text never read first keeps it aside too; the newest damage is kept', () => {
    localStorage.setItem('lotto_e', 'first');
    expect(save('lotto_e', 1)).toBe(true);
    expect(localStorage.getItem('lotto_e.damaged')).toBe('first');
    localStorage.setItem('lotto_f', 'older');
    load('lotto_f', 0);
    localStorage.setItem('lotto_f', 'newer');
    load('lotto_f', 0);
    expect(localStorage.getItem('lotto_f.damaged')).toBe('newer');
  });

  it('a value the reader refuses is damaged as well', () => {
    localStorage.setItem('lotto_g', '"a text"');
    expect(load('lotto_g', [], Array.isArray)).toEqual([]);
    expect(localStorage.getItem('lotto_g.damaged')).toBe('"a text"');
  });

  it.each([
    ['lotto_current', '[1,2]'],
    ['lotto_summary', '"text"'],
    ['lotto_ledger', '{"a":1}'],
  ])('%s holding %s has the wrong kind of value: damaged', (key, text) => {
    localStorage.setItem(key, text);
    expect(load(key, 'dflt')).toBe('dflt');
    expect(localStorage.getItem(key + '.damaged')).toBe(text);
  });

  it('keepStoredAside keeps a partly usable text for a lossy repair', () => {
    localStorage.setItem('lotto_h', '[1,"x"]');
    expect(keepStoredAside('lotto_h')).toBe(true);
    expect(localStorage.getItem('lotto_h.damaged')).toBe('[1,"x"]');
  });

  it('when the damaged text cannot be kept aside, the key is not overwritten', () => {
    localStorage.setItem('lotto_q', 'broken');
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const real = localStorage.setItem.bind(localStorage);
    const spy = vi.spyOn(localStorage, 'setItem').mockImplementation((k: string, v: string) => {
      if (k.endsWith('.damaged')) throw new DOMException('full', 'QuotaExceededError');
      real(k, v);
    });
    expect(load('lotto_q', 'dflt')).toBe('dflt');
    expect(save('lotto_q', 'new')).toBe(false);
    expect(localStorage.getItem('lotto_q')).toBe('broken');
    spy.mockRestore();
    expect(save('lotto_q', 'new')).toBe(true);
    expect(localStorage.getItem('lotto_q.damaged')).toBe('broken');
    warn.mockRestore();
  });
});

describe('keepsEverything', () => {
  it.each([
    ['same value', { a: [1, { b: 'x' }] }, { a: [1, { b: 'x' }] }, true],
    ['a member added', { a: 1 }, { a: 1, b: 2 }, true],
    ['a member dropped', { a: 1, b: 2 }, { a: 1 }, false],
    ['a list item dropped', [1, null], [1], false],
    ['a number made from text', { n: '5' }, { n: 5 }, false],
    ['a list turned into an object', [], {}, false],
    ['a __proto__ member kept', JSON.parse('{"__proto__":{"x":1}}'), Object.assign(Object.create(null), { ['__proto__']: { x: 1 } }), true],
  ])('%s', (_what, original, repaired, expected) => {
    expect(keepsEverything(original, repaired)).toBe(expected);
  });
});
