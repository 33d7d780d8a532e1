import { describe, expect, it } from 'vitest';
import {
  openTitle, ownRecords, seedLists, thumbSize, type BuiltinTpl, type TemplateRecord,
} from '../../../src/templates/records';

const doc = (n: number) => ({ ratio: '1:1', bg: null, bgColor: '#222b45', elements: [{ id: n }] }) as never;
const B1: BuiltinTpl = { id: 990001, name: 'ตัวอย่าง', title: 'แนวทางวันที่ 1 กรกฎาคม 2569', thumb: 'data:image/jpeg;base64,1', doc: doc(1) };
const B2: BuiltinTpl = { id: 990002, name: 'ตัวอย่างหวยลาว', title: 'แนวทางวันที่ 2 กรกฎาคม 2569', thumb: 'data:image/jpeg;base64,2', doc: doc(2) };

function seed(presets: unknown[], templates: unknown[], user: string) {
  return seedLists({ builtins: [B1, B2], presets, templates, user, now: 1_000_000, random: () => 0.5 });
}

describe('seeding', () => {
  it('a first start puts both built-ins once into the presets and once into the user\'s templates', () => {
    const s = seed([], [], 'ann');
    expect(s.presets.map((p) => (p as TemplateRecord).id)).toEqual([990001, 990002]);
    expect(ownRecords(s.templates, 'ann').map((t) => [t._seed, t.name, t.title])).toEqual([
      [990001, B1.name, B1.title], [990002, B2.name, B2.title],
    ]);
    const ids = s.templates.map((t) => (t as TemplateRecord).id);
    expect(new Set(ids).size).toBe(2);
    for (const id of ids) expect(id).toBeGreaterThanOrEqual(1_000_000), expect(id).toBeLessThan(1_010_000);
    // documents are copies, never the built-in's own object
    expect((s.presets[0] as TemplateRecord).doc).not.toBe(B1.doc);
  });

  it('a second start changes nothing', () => {
    const first = seed([], [], 'ann');
    const again = seed(first.presets, first.templates, 'ann');
    expect([again.presetsAdded, again.templatesAdded]).toEqual([false, false]);
  });

  it('a second user gets own seeded copies but no second presets', () => {
    const first = seed([], [], 'ann');
    const bob = seed(first.presets, first.templates, 'bob');
    expect(bob.presetsAdded).toBe(false);
    expect(ownRecords(bob.templates, 'bob')).toHaveLength(2);
    expect(ownRecords(bob.templates, 'ann')).toHaveLength(2);
  });

  it('a deleted built-in preset or seeded copy comes back', () => {
    const first = seed([], [], 'ann');
    const again = seed(first.presets.slice(1), first.templates.slice(0, 1), 'ann');
    expect(again.presets.map((p) => (p as TemplateRecord).id).sort()).toEqual([990001, 990002]);
    expect(ownRecords(again.templates, 'ann').map((t) => t._seed).sort()).toEqual([990001, 990002]);
  });

  it('templates of another user never count as the current user\'s', () => {
    const list = [{ id: 1, owner: 'ann' }, { id: 2, owner: 'bob' }, null, 'x', { id: 3 }];
    expect(ownRecords(list, 'bob').map((r) => r.id)).toEqual([2]);
  });
});

describe('thumbnail size', () => {
  it.each([
    ['1:1', 2160, 2160, 340],
    ['4:5', 2160, 2700, 425],
    ['3:4', 2160, 2880, 453],
  ])('%s is 340 by %i', (_r, w, h, th) => expect(thumbSize(w, h)).toEqual({ w: 340, h: th }));
});

describe('title when opening', () => {
  const r = (title: string | undefined, name = 'N') => ({ id: 1, name, thumb: '', doc: doc(1), title }) as TemplateRecord;
  it.each([
    ['an own template with a title', r('T'), false, 'T'],
    ['an own template with an empty title', r(''), false, ''],
    ['a preset with an empty title', r(''), true, 'N'],
    ['a preset without title', r(undefined), true, 'N'],
    ['a preset with a title', r('T'), true, 'T'],
  ])('%s', (_what, rec, preset, want) => expect(openTitle(rec, preset)).toBe(want));
});
