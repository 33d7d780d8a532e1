// One run of a job: local mode through the host commands, relay modes through a
// local stand-in of the cloud service on a real port.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
// @ts-expect-error plain JavaScript helper without types
import { startStubCloud } from '../../support/stubCloud.mjs';
import { loadSession, setCurrentUser } from '../../../src/shell/session';
import { LINE_ERRS, lineCall, relay, takeGroupsAnswer } from '../../../src/autosend/relay/relayState';
import { LOCAL_GROUP_PAUSE_MS, runJob, type RunDeps } from '../../../src/autosend/schedule/run';
import type { AutoJob } from '../../../src/autosend/schedule/jobs';
import type { LineMode } from '../../../src/autosend/autoStore';

const NOW = new Date(2026, 0, 5, 9, 0, 30);

const job = (over: Partial<AutoJob> = {}): AutoJob => ({
  id: 1, owner: 'somchai', lotto: 'หวยลาว', tpl: 7, time: '09:00', groups: [], caption: '', enabled: true, lastSent: '', ...over,
});

function deps(mode: LineMode, over: Partial<RunDeps> = {}) {
  const log: Array<[string, boolean, string]> = [];
  const calls: string[] = [];
  const d: RunDeps = {
    now: () => NOW,
    mode: () => mode,
    displayName: (l) => (l === 'หวยลาว' ? 'ลาว <b>"พิเศษ"</b>' : l),
    templateDoc: async (id) => (id === 7 ? { elements: [] } : null),
    picture: async (_doc, title) => 'JPEG:' + title,
    invoke: async (command, args) => {
      calls.push(`${command} ${String(args.group ?? '')}`);
    },
    lineCall,
    sleep: async (ms) => {
      calls.push('sleep ' + ms);
    },
    log: (lotto, ok, msg) => log.push([lotto, ok, msg]),
    setCredits: (c) => {
      relay.lineCredits = c;
    },
    ...over,
  };
  return { d, log, calls };
}

describe('a run in local mode', () => {
  it('sends the one picture into each named group, pausing 1 200 ms after each', async () => {
    const pictures: string[] = [];
    const { d, log, calls } = deps('local', {
      invoke: async (command, args) => {
        pictures.push(String(args.image));
        calls.push(`${command} ${String(args.group)}`);
      },
    });
    expect(await runJob(job({ groups: ['ก', '', 'ข "x"'] }), d)).toBe(true);
    expect(calls).toEqual(['line_pc_send_group ก', `sleep ${LOCAL_GROUP_PAUSE_MS}`, 'line_pc_send_group ข "x"', `sleep ${LOCAL_GROUP_PAUSE_MS}`]);
    expect(new Set(pictures)).toEqual(new Set(['JPEG:ลาว <b>"พิเศษ"</b>']));
    expect(log.map((e) => e[2])).toEqual(['ส่งเข้ากลุ่ม "ก" (LINE PC ฟรี)', 'ส่งเข้ากลุ่ม "ข "x"" (LINE PC ฟรี)']);
  });

  it('with LINE PC closed every group gets its own not-open entry and the run fails', async () => {
    const { d, log } = deps('local', { invoke: async () => { throw 'line_not_open'; } });
    expect(await runJob(job({ groups: ['ก', 'ข', 'ค'] }), d)).toBe(false);
    expect(log.map((e) => [e[1], e[2]])).toEqual([
      [false, 'กลุ่ม "ก": LINE PC ไม่ได้เปิดอยู่'], [false, 'กลุ่ม "ข": LINE PC ไม่ได้เปิดอยู่'], [false, 'กลุ่ม "ค": LINE PC ไม่ได้เปิดอยู่'],
    ]);
  });

  it.each([
    ['sent', async () => undefined, true, 'ส่งเข้าแชท LINE PC ที่เปิดอยู่แล้ว (ฟรี)'],
    ['LINE closed', async () => { throw 'line_not_open'; }, false, 'LINE PC ไม่ได้เปิดอยู่'],
    ['another error', async () => { throw 'decode: bad'; }, false, 'ส่ง LINE PC ไม่สำเร็จ: decode: bad'],
  ])('without groups pastes into the open chat: %s', async (_what, invoke, ok, msg) => {
    const { d, log } = deps('local', { invoke });
    expect(await runJob(job(), d)).toBe(ok);
    expect(log).toEqual([['ลาว <b>"พิเศษ"</b>', ok, msg]]);
  });

  it.each([
    ['a deleted template', { templateDoc: async () => null }, 'ไม่พบเท็มเพลตที่ตั้งไว้ (อาจถูกลบ)'],
    ['a failed picture', { picture: async () => { throw new Error('canvas lost'); } }, 'สร้างรูปไม่สำเร็จ: canvas lost'],
  ])('%s is logged and nothing is sent', async (_what, over, msg) => {
    const { d, log, calls } = deps('local', over as Partial<RunDeps>);
    expect(await runJob(job({ groups: ['ก'] }), d)).toBe(false);
    expect(calls).toEqual([]);
    expect(log).toEqual([['ลาว <b>"พิเศษ"</b>', false, msg]]);
  });
});

describe('a run through the relay (local cloud service)', () => {
  let cloud: { url: string; requests: Array<{ body: unknown }>; answer(route: string, value: unknown): void; close(): Promise<void> };

  beforeAll(async () => {
    cloud = await startStubCloud();
    vi.stubGlobal('location', { search: '?cloud=' + encodeURIComponent(cloud.url) });
    vi.stubGlobal('localStorage', { getItem: () => 'cd'.repeat(16), setItem: () => undefined });
    await loadSession();
    setCurrentUser('somchai');
  });
  afterAll(async () => {
    vi.unstubAllGlobals();
    await cloud.close();
  });
  beforeEach(() => {
    cloud.requests.length = 0;
    takeGroupsAnswer({ ok: true, groups: [{ group_id: 'G1', name: 'กลุ่ม <i>หนึ่ง</i>' }, { group_id: 'G2', name: 'สอง' }], credits: 10 });
  });

  it('posts picture and filled caption per group, shows the credits after the send', async () => {
    cloud.answer('/line/send', { ok: true, credits: 8 });
    const { d, log } = deps('central');
    expect(await runJob(job({ groups: ['G1', 'G2'], caption: 'แนวทาง{หวย} ประจำวันที่ {วันที่}' }), d)).toBe(true);
    expect(cloud.requests.map((r) => r.body)).toEqual(['G1', 'G2'].map((group_id) => ({
      group_id, image: 'JPEG:ลาว <b>"พิเศษ"</b>', caption: 'แนวทางลาว <b>"พิเศษ"</b> ประจำวันที่ 5/1/2569',
      username: 'somchai', machine_id: 'cd'.repeat(16),
    })));
    expect(relay.lineCredits).toBe(8);
    expect(log.map((e) => e[2])).toEqual(['ส่งเข้ากลุ่ม "กลุ่ม <i>หนึ่ง</i>" สำเร็จ', 'ส่งเข้ากลุ่ม "สอง" สำเร็จ']);
  });

  it.each(Object.entries(LINE_ERRS).filter(([code]) => code !== 'bad_response'))('the code %s shows its message', async (code, message) => {
    cloud.answer('/line/send', { ok: false, error: code });
    const { d, log } = deps('byo');
    expect(await runJob(job({ groups: ['G2'] }), d)).toBe(false);
    expect(log).toEqual([['ลาว <b>"พิเศษ"</b>', false, 'กลุ่ม "สอง": ' + message]]);
  });

  it.each([
    ['an unknown code', { ok: false, error: 'weird_code' }, 'ผิดพลาด: weird_code'],
    ['a non-JSON answer', '<html>502 Bad Gateway</html>', 'ติดต่อเซิร์ฟเวอร์ไม่ได้'],
    ['an answer without ok', { credits: 3 }, 'ติดต่อเซิร์ฟเวอร์ไม่ได้'],
    ['a failure without a code', { ok: false }, 'ติดต่อเซิร์ฟเวอร์ไม่ได้'],
  ])('%s', async (_what, answer, message) => {
    cloud.answer('/line/send', answer);
    const { d, log } = deps('central');
    expect(await runJob(job({ groups: ['G1'] }), d)).toBe(false);
    expect(log[0][2]).toBe('กลุ่ม "กลุ่ม <i>หนึ่ง</i>": ' + message);
  });

  it('a service that is down counts as bad_response', async () => {
    const { d, log } = deps('central', { lineCall: (p, f) => {
      vi.stubGlobal('location', { search: '?cloud=http://127.0.0.1:9' });
      return loadSession().then(() => lineCall(p, f));
    } });
    expect(await runJob(job({ groups: ['G1'] }), d)).toBe(false);
    expect(log[0][2]).toBe('กลุ่ม "กลุ่ม <i>หนึ่ง</i>": ติดต่อเซิร์ฟเวอร์ไม่ได้');
    vi.stubGlobal('location', { search: '?cloud=' + encodeURIComponent(cloud.url) });
    await loadSession();
  });

  it('a group unlinked at the service gets its own entry and the other groups are still sent', async () => {
    takeGroupsAnswer({ ok: true, groups: [{ group_id: 'G1', name: 'หนึ่ง' }], credits: 5 });
    cloud.answer('/line/send', { ok: true, credits: 4 });
    const { d, log } = deps('central', {
      lineCall: async (path, fields) => (fields.group_id === 'G2' ? { ok: false, error: 'group_not_linked' } : lineCall(path, fields)),
    });
    expect(await runJob(job({ groups: ['G2', 'G1'] }), d)).toBe(false);
    expect(log.map((e) => [e[1], e[2]])).toEqual([
      [false, 'กลุ่ม "(กลุ่มถูกยกเลิกการผูก)": กลุ่มนี้ยังไม่ได้ผูกกับบัญชี — ลองผูกใหม่'],
      [true, 'ส่งเข้ากลุ่ม "หนึ่ง" สำเร็จ'],
    ]);
  });

  it('a relay job without groups sends nothing and says so', async () => {
    const { d, log } = deps('byo');
    expect(await runJob(job({ groups: [] }), d)).toBe(false);
    expect(cloud.requests).toEqual([]);
    expect(log[0][1]).toBe(false);
  });
});
