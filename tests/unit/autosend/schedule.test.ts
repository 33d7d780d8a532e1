import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { judgeJob, planTick, tickClock } from '../../../src/autosend/schedule/schedule';
import { autoTick, type TickDeps } from '../../../src/autosend/schedule/tick';
import type { AutoJob } from '../../../src/autosend/schedule/jobs';

// Monday 5 January 2026, local time.
const at = (h: number, m: number, s = 0, day = 5) => new Date(2026, 0, day, h, m, s);

const job = (over: Partial<AutoJob> = {}): AutoJob => ({
  id: 1, owner: 'somchai', lotto: 'หวยลาว', tpl: 7, time: '09:00', groups: [], caption: '', enabled: true, lastSent: '', ...over,
});

describe('judging a job at a tick', () => {
  it.each([
    ['before its time', job(), at(8, 59, 59), 'wait'],
    ['on time', job(), at(9, 0, 0), 'send'],
    ['20 minutes late', job(), at(9, 20, 59), 'send'],
    ['21 minutes late', job(), at(9, 21, 0), 'missed'],
    ['waking from sleep 5 minutes late', job(), at(9, 5, 40), 'send'],
    ['waking from sleep 25 minutes late', job(), at(9, 25, 40), 'missed'],
    ['late the same evening', job(), at(23, 59), 'missed'],
    ['on a weekday it does not run', job({ days: [0, 6] }), at(9, 5), 'wait'],
    ['Monday to Friday on a Monday', job({ days: [1, 2, 3, 4, 5] }), at(9, 5), 'send'],
    ['with empty days (every day)', job({ days: [] }), at(9, 5), 'send'],
    ['disabled', job({ enabled: false }), at(9, 5), 'wait'],
    ['already sent today', job({ lastSent: '2026-1-5' }), at(9, 5), 'wait'],
    ['sent yesterday', job({ lastSent: '2026-1-4' }), at(9, 5), 'send'],
    ['without a usable time', job({ time: '' }), at(9, 5), 'wait'],
    ['re-armed by a later time', job({ time: '18:00', lastSent: '' }), at(18, 0, 10), 'send'],
    ['just after midnight for a late job', job({ time: '23:50' }), at(0, 5, 0, 6), 'wait'],
  ])('%s', (_what, j, now, verdict) => {
    expect(judgeJob(j, tickClock(now))).toBe(verdict);
  });

  it('judges two jobs of one tick in stored order', () => {
    const jobs = [job({ id: 3, time: '08:30' }), job({ id: 2, time: '09:00' }), job({ id: 4, time: '10:00' })];
    expect(planTick(jobs, tickClock(at(9, 0, 20)))).toEqual([
      { id: 3, verdict: 'missed' },
      { id: 2, verdict: 'send' },
    ]);
  });

  describe('on a day the clocks move (New York)', () => {
    const tz = process.env.TZ;
    beforeEach(() => { process.env.TZ = 'America/New_York'; });
    afterEach(() => { process.env.TZ = tz; if (tz === undefined) delete process.env.TZ; });

    it('a 02:30 job is missed when 02:00 jumps to 03:00, fires when 02:00 comes twice', () => {
      // 8 March 2026 07:00 UTC is 03:00 EDT, 30 minutes of wall clock after 02:30.
      expect(judgeJob(job({ time: '02:30' }), tickClock(new Date(Date.UTC(2026, 2, 8, 7, 0, 20))))).toBe('missed');
      // 1 November 2026 06:30 UTC is the first 01:30 EST ... 07:30 UTC is 02:30 EST.
      expect(judgeJob(job({ time: '02:30' }), tickClock(new Date(Date.UTC(2026, 10, 1, 7, 30, 20))))).toBe('send');
    });
  });
});

/** A tick's world: a stored job list, a clock, a run that can be held open. */
function world(jobs: AutoJob[], now: Date) {
  let stored: AutoJob[] = structuredClone(jobs);
  const events: string[] = [];
  const deps: TickDeps = {
    user: () => 'somchai',
    now: () => now,
    readJobs: () => structuredClone(stored),
    writeJobs: (j) => {
      stored = structuredClone(j);
      events.push('write ' + j.map((x) => `${x.id}:${x.lastSent}`).join(','));
      return true;
    },
    runJob: vi.fn(async (j: AutoJob) => {
      events.push('run ' + j.id);
      return true;
    }),
    displayName: (l) => l,
    log: (lotto, ok, msg) => events.push(`log ${ok} ${msg}`),
    notify: (m) => events.push('notice ' + m),
    redraw: () => undefined,
  };
  return { deps, events, stored: () => stored, setStored: (j: AutoJob[]) => { stored = j; } };
}

describe('a tick', () => {
  it('stores the mark before the run, then runs once a day', async () => {
    const w = world([job()], at(9, 0, 20));
    await autoTick(w.deps);
    await autoTick(w.deps);
    expect(w.events).toEqual(['write 1:2026-1-5', 'run 1', 'notice ส่งใบแนวทาง หวยลาว เข้ากลุ่มแล้ว']);
  });

  it('logs a missed run once and does not send it', async () => {
    const w = world([job()], at(9, 21));
    await autoTick(w.deps);
    await autoTick(w.deps);
    expect(w.events).toEqual(['write 1:2026-1-5', 'log false พลาดรอบ 09:00 (โปรแกรมไม่ได้เปิดตอนถึงเวลา)']);
  });

  it('keeps edits made while an earlier job of the tick was sending', async () => {
    const w = world([job({ id: 1 }), job({ id: 2, lotto: 'หวยออมสิน' })], at(9, 1));
    w.deps.runJob = async (j) => {
      w.events.push('run ' + j.id);
      // The user edits job 2's caption and adds a job while job 1 sends.
      if (j.id === 1) w.setStored([...w.stored().map((x) => (x.id === 2 ? { ...x, caption: 'ใหม่' } : x)), job({ id: 9, time: '23:00' })]);
      return true;
    };
    await autoTick(w.deps);
    expect(w.stored().map((x) => [x.id, x.lastSent, x.caption])).toEqual([
      [1, '2026-1-5', ''], [2, '2026-1-5', 'ใหม่'], [9, '', ''],
    ]);
  });

  it('does not run a job switched off while an earlier one was sending', async () => {
    const w = world([job({ id: 1 }), job({ id: 2 })], at(9, 1));
    w.deps.runJob = async (j) => {
      w.events.push('run ' + j.id);
      w.setStored(w.stored().map((x) => (x.id === 2 ? { ...x, enabled: false } : x)));
      return true;
    };
    await autoTick(w.deps);
    expect(w.events.filter((e) => e.startsWith('run'))).toEqual(['run 1']);
  });

  it('sends nothing when the mark cannot be stored', async () => {
    const w = world([job()], at(9, 1));
    w.deps.writeJobs = () => false;
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await autoTick(w.deps);
    warn.mockRestore();
    expect(w.deps.runJob).not.toHaveBeenCalled();
  });

  it('does nothing while a run is sending, nor without a user', async () => {
    const w = world([job({ id: 1 }), job({ id: 2, time: '09:30' })], at(9, 1));
    let release: () => void = () => undefined;
    w.deps.runJob = () => new Promise((r) => { release = () => r(true); });
    const first = autoTick(w.deps);
    await autoTick({ ...w.deps, now: () => at(9, 31) });
    release();
    await first;
    expect(w.stored().map((x) => x.lastSent)).toEqual(['2026-1-5', '']);
    const nobody = world([job()], at(9, 1));
    await autoTick({ ...nobody.deps, user: () => '' });
    expect(nobody.events).toEqual([]);
  });

  it('logs a run that throws and tells of the failure', async () => {
    const w = world([job()], at(9, 1));
    w.deps.runJob = async () => { throw new Error('boom'); };
    await autoTick(w.deps);
    expect(w.events.slice(1)).toEqual(['log false ผิดพลาด: boom', 'notice ส่ง หวยลาว ไม่สำเร็จ — ดูประวัติในหน้าส่งออโต้']);
  });
});
