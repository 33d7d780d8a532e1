import { beforeEach, describe, expect, it } from 'vitest';
import {
  DUP_MEMBER,
  DUP_TIER,
  DUP_WEB,
  LAST_TIER,
  addMember,
  addMembers,
  addTier,
  addWeb,
  advanceFromInput,
  delMember,
  delTier,
  delWeb,
  namesFromLines,
  renameMember,
  renameTier,
  renameWeb,
  sumCloseCycle,
  sumFindDay,
  sumNet,
  sumSaveCycleTo,
  sumSaveTextTo,
  sumStatus,
  sumTotals,
  sumWebTot,
  syncRoster,
  webAmountFromInput,
} from '../../../src/books/sumCalc';
import { HISTORY_MAX, freshRow, sumCoveredDays, sumDefault, sumRange, sumRepair, type SumRow, type SumStore } from '../../../src/books/sumModel';
import { own } from '../../../src/shell/dict';

const day = (y: number, m: number, d: number, h = 0) => new Date(y, m - 1, d, h).getTime();
const row = (name: string, advance: number, web: Record<string, number>, extra: Partial<SumRow> = {}): SumRow => ({
  ...freshRow(name),
  advance,
  web,
  ...extra,
});

let store: SumStore;
beforeEach(() => {
  store = sumDefault(day(2026, 12, 10));
  store.settings.websites = ['A', 'B'];
  store.settings.members = { Agent: ['m1', 'm2', 'm3', 'm4'], Member: ['x'] };
});

describe('row sums and statuses', () => {
  it.each([
    [300, 100, 400, -100, 'ส่งเจ้ามือ'],
    [300, 200, 500, 0, 'เจ้ามือส่ง'],
  ])('advance -500, websites %i and %i', (a, b, tot, net, status) => {
    const r = row('m', -500, { A: a, B: b, Gone: 1000 });
    expect(sumWebTot(r, store.settings.websites)).toBe(tot);
    expect(sumNet(r, store.settings.websites)).toBe(net);
    expect(sumStatus(net, store.settings).text).toBe(status);
  });

  it('totals a tier over the current websites; non-numbers count 0', () => {
    const t = sumTotals([row('a', -100, { A: 50 }), row('b', 0, { A: 'x' as unknown as number, B: 20 })], ['A', 'B']);
    expect(t).toEqual({ advance: -100, web: { A: 50, B: 20 }, webTot: 70, net: -30 });
  });

  it.each([
    ['500', undefined, -500],
    ['-500', undefined, -500],
    ['1,500', undefined, -1500],
    [' 1,500.50 ', undefined, -1500.5],
    ['+250', undefined, 250],
    ['', undefined, 0],
    ['0', undefined, 0],
    ['abc', undefined, null],
    ['1,50', undefined, null],
    // a carried balance retyped keeps its sign; another amount is money drawn
    ['3000', 3000, 3000],
    ['3,000', 3000, 3000],
    ['300', 3000, -300],
    ['-3000', 3000, -3000],
    ['100', -100, -100],
  ])('typed advance %j (carried %j) is stored as %j', (text, carried, v) => {
    expect(advanceFromInput(text, carried)).toBe(v);
    expect(Object.is(advanceFromInput(text, carried), -0)).toBe(false);
  });

  it.each([
    ['', 0],
    ['-20.5', -20.5],
    ['1,500', 1500],
    ['x', null],
  ])('typed website amount %j is stored as %j', (text, v) => expect(webAmountFromInput(text)).toBe(v));
});

describe('syncRoster', () => {
  it('rebuilds rows in member order, keeping rows by name (the last of a name counts)', () => {
    store.cur.rows.Agent = [row('m2', -1, {}), row('gone', -2, {}), row('m2', -3, {})];
    const rows = syncRoster(store, 'Agent');
    expect(rows.map((r) => [r.name, r.advance])).toEqual([['m1', 0], ['m2', -3], ['m3', 0], ['m4', 0]]);
    expect(store.cur.rows.Agent).toBe(rows);
  });
});

describe('closing a cycle', () => {
  beforeEach(() => {
    store.cur.rows.Agent = [
      row('m1', -500, { A: 300, B: 100 }),
      row('m2', 0, { A: 250 }),
      row('m3', -500, { A: 100 }, { cleared: true }),
      row('m4', -100, { B: 100 }),
    ];
  });

  it('carries open balances as advances', () => {
    const now = day(2026, 12, 15, 14);
    sumCloseCycle(store, true, now);
    expect(store.cur.rows.Agent.map((r) => [r.name, r.advance, r.carried])).toEqual([
      ['m1', -100, true],
      ['m2', 250, true],
      ['m3', 0, false],
      ['m4', 0, false],
    ]);
    expect(store.cur.rows.Member).toEqual([freshRow('x')]);
    expect(store.cur.start).toBe(day(2026, 12, 15));
    expect(store.history[0]).toMatchObject({ start: day(2026, 12, 7), days: 7, savedAt: now });
    expect(store.history[0].rows.Agent[0].web).toEqual({ A: 300, B: 100 });
  });

  it('starts everyone at zero without carrying', () => {
    sumCloseCycle(store, false);
    expect(store.cur.rows.Agent.every((r) => r.advance === 0 && !r.carried && !Object.keys(r.web).length)).toBe(true);
  });

  it('keeps 200 cycles: the 201st closing drops the oldest', () => {
    for (let i = 0; i < HISTORY_MAX + 1; i++) sumCloseCycle(store, false, 1000 + i);
    expect(store.history).toHaveLength(HISTORY_MAX);
    expect(store.history[0].savedAt).toBe(1000 + HISTORY_MAX);
    expect(store.history[HISTORY_MAX - 1].savedAt).toBe(1001);
  });
});

describe('settings changes', () => {
  it('deleting a website removes its amounts; adding it again starts empty', () => {
    store.cur.rows.Agent = [row('m1', 0, { A: 10, B: 20 })];
    store.history.push({ start: 0, days: 7, rows: { Agent: [row('m1', 0, { A: 10 })] }, savedAt: 0 });
    delWeb(store, 'A');
    expect(store.settings.websites).toEqual(['B']);
    expect(store.cur.rows.Agent[0].web).toEqual({ B: 20 });
    addWeb(store, 'A');
    expect(store.settings.websites).toEqual(['B', 'A']);
    expect(sumWebTot(store.cur.rows.Agent[0], ['A'])).toBe(0);
    expect(store.history[0].rows.Agent[0].web).toEqual({ A: 10 });
  });

  it('renaming a website moves amounts in every tier', () => {
    store.cur.rows = { Agent: [row('m1', 0, { A: 10 })], Member: [row('x', 0, { A: 5, B: 1 })] };
    expect(renameWeb(store, 'A', 'C')).toBeNull();
    expect(store.settings.websites).toEqual(['C', 'B']);
    expect(store.cur.rows.Agent[0].web).toEqual({ C: 10 });
    expect(store.cur.rows.Member[0].web).toEqual({ B: 1, C: 5 });
  });

  it('renaming a tier moves its members and rows', () => {
    store.cur.rows.Agent = [row('m1', -5, {})];
    expect(renameTier(store, 'Agent', 'VIP')).toBeNull();
    expect(store.settings.tiers).toEqual(['VIP', 'Member']);
    expect(store.settings.members.VIP).toEqual(['m1', 'm2', 'm3', 'm4']);
    expect(store.settings.members.Agent).toBeUndefined();
    expect(store.cur.rows.VIP[0].advance).toBe(-5);
  });

  it('renaming a member keeps the amounts; deleting drops the rows', () => {
    store.cur.rows.Agent = [row('m1', -5, { A: 1 }), row('m2', 0, {})];
    renameMember(store, 'Agent', 'm1', 'Somchai');
    expect(store.settings.members.Agent[0]).toBe('Somchai');
    expect(store.cur.rows.Agent[0]).toMatchObject({ name: 'Somchai', advance: -5, web: { A: 1 } });
    delMember(store, 'Agent', 'm2');
    expect(store.settings.members.Agent).toEqual(['Somchai', 'm3', 'm4']);
    expect(store.cur.rows.Agent.map((r) => r.name)).toEqual(['Somchai']);
  });

  it.each([
    ['add tier', (s: SumStore) => addTier(s, 'Member'), DUP_TIER],
    ['rename tier', (s: SumStore) => renameTier(s, 'Agent', 'Member'), DUP_TIER],
    ['add website', (s: SumStore) => addWeb(s, 'B'), DUP_WEB],
    ['rename website', (s: SumStore) => renameWeb(s, 'A', 'B'), DUP_WEB],
    ['add member', (s: SumStore) => addMember(s, 'Agent', 'm2'), DUP_MEMBER],
    ['rename member', (s: SumStore) => renameMember(s, 'Agent', 'm1', 'm2'), DUP_MEMBER],
  ])('%s to a name in use is refused and changes nothing', (_, fn, msg) => {
    const before = structuredClone(store);
    expect(fn(store)).toBe(msg);
    expect(store).toEqual(before);
  });

  it('a member name may repeat in another tier', () => {
    expect(addMember(store, 'Member', 'm1')).toBeNull();
  });

  it('refuses to delete the last tier', () => {
    expect(delTier(store, 'Member')).toBeNull();
    expect(store.settings.members.Member).toBeUndefined();
    expect(delTier(store, 'Agent')).toBe(LAST_TIER);
    expect(store.settings.tiers).toEqual(['Agent']);
  });

  it('saving the cycle on a Thursday-started cycle moves its start to the Monday before', () => {
    store.cur.start = day(2026, 12, 10);
    sumSaveCycleTo(store, '0', 1);
    expect(store.settings.cycleDays).toBe(7);
    expect(store.cur.start).toBe(day(2026, 12, 7));
  });

  it('empty status texts fall back to the defaults', () => {
    sumSaveTextTo(store, '  ', ' จ่าย ');
    expect([store.settings.statusPos, store.settings.statusNeg]).toEqual(['เจ้ามือส่ง', 'จ่าย']);
  });
});

describe('names that objects inherit are ordinary names', () => {
  const NAMES = ['__proto__', 'constructor', 'toString'];

  it('as tiers, websites and members, through every change and a stored round trip', () => {
    const s = sumRepair(JSON.parse(JSON.stringify(sumDefault(day(2026, 12, 10)))), day(2026, 12, 10)).store;
    for (const n of NAMES) {
      expect(addTier(s, n)).toBeNull();
      expect(addWeb(s, n)).toBeNull();
      expect(addMembers(s, n, NAMES)).toEqual({ added: NAMES, skipped: [] });
    }
    expect(addTier(s, 'constructor')).toBe(DUP_TIER);
    for (const n of NAMES) {
      const rows = syncRoster(s, n);
      expect(rows.map((r) => r.name)).toEqual(NAMES);
      rows[0].web[n] = 100;
      rows[0].advance = -40;
    }
    expect(sumTotals(syncRoster(s, '__proto__'), s.settings.websites).web).toEqual(JSON.parse('{"เว็บ 1":0,"__proto__":100,"constructor":0,"toString":0}'));
    const again = sumRepair(JSON.parse(JSON.stringify(s)), day(2026, 12, 10)).store;
    expect(Object.getPrototypeOf(again.cur.rows)).toBeNull();
    expect(sumNet(own(again.cur.rows, 'constructor')![0], again.settings.websites)).toBe(60);
    expect(renameWeb(again, '__proto__', 'p')).toBeNull();
    expect(own(again.cur.rows, '__proto__')![0].web.p).toBe(100);
    expect(renameTier(again, 'constructor', 'c')).toBeNull();
    expect(own(again.settings.members, 'c')).toEqual(NAMES);
    expect(own(again.settings.members, 'constructor')).toBeUndefined();
    sumCloseCycle(again, true, day(2026, 12, 12));
    expect(own(again.cur.rows, 'toString')![0]).toMatchObject({ name: '__proto__', advance: 60, carried: true });
    expect(own(again.history[0].rows, 'toString')).toHaveLength(3);
    expect(delMember(again, 'toString', 'constructor')).toBeNull();
    expect(delWeb(again, 'constructor')).toBeNull();
    expect(delTier(again, '__proto__')).toBeNull();
    expect(again.settings.tiers).toEqual(['Agent', 'Member', 'c', 'toString']);
    expect(JSON.parse(JSON.stringify(again)).settings.members.toString).toEqual(['__proto__', 'toString']);
  });
});

describe('adding several members at once', () => {
  it('takes one name per line and skips names in use', () => {
    expect(namesFromLines(' Ann \r\n\nBob\n  \nAnn\n')).toEqual(['Ann', 'Bob', 'Ann']);
    expect(addMembers(store, 'Agent', ['m1', 'Ann', 'Bob', 'Ann'])).toEqual({ added: ['Ann', 'Bob'], skipped: ['m1', 'Ann'] });
    expect(store.settings.members.Agent).toEqual(['m1', 'm2', 'm3', 'm4', 'Ann', 'Bob']);
  });
});

describe('looking up a day', () => {
  it('a cycle closed early covers only the days up to its closing day', () => {
    const h = { start: day(2026, 12, 14), days: 7, rows: {}, savedAt: day(2026, 12, 15, 18) };
    expect(sumCoveredDays(h)).toBe(2);
    expect(sumRange(h.start, sumCoveredDays(h))).toBe('14 ธ.ค. - 15 ธ.ค. 2569');
    expect(sumCoveredDays({ ...h, savedAt: day(2026, 12, 25) })).toBe(7);
    expect(sumCoveredDays({ ...h, savedAt: 0 })).toBe(7);
    store.cur.start = day(2026, 12, 15);
    store.history = [h];
    expect(sumFindDay(store, day(2026, 12, 14))).toEqual({ kind: 'history', index: 0 });
    store.cur.start = day(2026, 12, 22);
    expect(sumFindDay(store, day(2026, 12, 16)).kind).toBe('none');
  });

  it('finds the current cycle, a history entry, or nothing', () => {
    store.cur.start = day(2026, 12, 7);
    store.history = [
      { start: day(2026, 11, 30), days: 7, rows: {}, savedAt: 0 },
      { start: day(2026, 11, 16), days: 0, rows: {}, savedAt: 0 },
    ];
    expect(sumFindDay(store, day(2026, 12, 13))).toEqual({ kind: 'current' });
    expect(sumFindDay(store, day(2026, 12, 14)).kind).toBe('none');
    expect(sumFindDay(store, day(2026, 12, 6))).toEqual({ kind: 'history', index: 0 });
    expect(sumFindDay(store, day(2026, 11, 22))).toEqual({ kind: 'history', index: 1 });
    expect(sumFindDay(store, day(2026, 11, 23)).kind).toBe('none');
    store.history.splice(0, 1);
    expect(sumFindDay(store, day(2026, 12, 6)).kind).toBe('none');
  });
});
