import { describe, expect, it } from 'vitest';
import {
  INLINE_LIMIT, bigPictures, hashesInText, isPictureRef, withPictures, withRefs,
} from '../../../src/templates/pictureRefs';

const big = (c: string) => 'data:image/jpeg;base64,' + c.repeat(INLINE_LIMIT);
const HASH = 'a'.repeat(64);

describe('picture references', () => {
  const rec = {
    thumb: big('T'),
    doc: { bg: big('B'), elements: [{ type: 'image', src: 'data:image/svg+xml;base64,PHN2Zz4=' }, { type: 'image', src: big('B') }] },
  };
  const refs = new Map([[big('T'), 'picture:sha256:' + '1'.repeat(64)], [big('B'), 'picture:sha256:' + '2'.repeat(64)]]);

  it('replaces large known pictures by references and back, small ones stay inline', () => {
    const stored = withRefs(rec, (p) => refs.get(p) ?? null) as typeof rec;
    expect(stored.doc.bg).toBe('picture:sha256:' + '2'.repeat(64));
    expect(stored.doc.elements[1].src).toBe(stored.doc.bg);
    expect(stored.doc.elements[0].src).toBe(rec.doc.elements[0].src);
    const byHash = new Map([...refs].map(([pic, ref]) => [ref.slice(-64), pic]));
    expect(withPictures(stored, (h) => byHash.get(h))).toEqual(rec);
  });

  it('finds each large picture once', () => {
    expect([...bigPictures(rec)].sort()).toEqual([big('B'), big('T')]);
  });

  it('a picture the store does not know stays inline; an unknown reference stays a reference', () => {
    expect(withRefs({ bg: big('X') }, () => null)).toEqual({ bg: big('X') });
    expect(withPictures({ bg: 'picture:sha256:' + HASH }, () => undefined)).toEqual({ bg: 'picture:sha256:' + HASH });
  });

  it.each([
    ['picture:sha256:' + HASH, true],
    ['picture:sha256:' + HASH.toUpperCase(), false],
    ['picture:sha256:' + HASH + ' ', false],
    ['x picture:sha256:' + HASH, false],
  ])('%j is a reference: %s', (s, yes) => expect(isPictureRef(s)).toBe(yes));

  it('keeps a "__proto__" key as an ordinary key and pollutes nothing', () => {
    const parsed = JSON.parse('{"__proto__":{"polluted":"yes"},"bg":"x"}');
    const out = withRefs(parsed, () => null) as Record<string, unknown>;
    expect(Object.prototype.hasOwnProperty.call(out, '__proto__')).toBe(true);
    expect(JSON.stringify(out)).toBe('{"__proto__":{"polluted":"yes"},"bg":"x"}');
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it('survives very deep nesting', () => {
    let deep: unknown = big('D');
    for (let i = 0; i < 20000; i++) deep = [deep];
    expect(() => withRefs(deep, () => 'r')).not.toThrow();
    expect(() => bigPictures(deep)).not.toThrow();
  });

  it('lists the hashes referenced in a stored text', () => {
    const text = JSON.stringify([{ bg: 'picture:sha256:' + HASH }, { t: 'picture:sha256:' + 'b'.repeat(64) }]);
    expect([...hashesInText(text)].sort()).toEqual([HASH, 'b'.repeat(64)]);
  });
});
