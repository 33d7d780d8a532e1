import { describe, expect, it } from 'vitest';
import { dict, own } from '../../../src/shell/dict';

describe('dict', () => {
  it.each(['__proto__', 'constructor', 'toString', 'hasOwnProperty'])('%s is an ordinary key', (name) => {
    const d = dict<number[]>();
    expect(own(d, name)).toBeUndefined();
    d[name] = [1];
    expect(own(d, name)).toEqual([1]);
    expect(Object.keys(d)).toEqual([name]);
    expect(JSON.parse(JSON.stringify(d))).toEqual(JSON.parse(`{"${name}":[1]}`));
  });

  it('own() ignores what an ordinary object inherits', () => {
    expect(own({} as Record<string, unknown>, 'constructor')).toBeUndefined();
    expect(own(null, 'x')).toBeUndefined();
  });
});
