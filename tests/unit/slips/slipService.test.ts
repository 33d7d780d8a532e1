import { describe, expect, it, vi } from 'vitest';
import { KEYS } from '../../../src/shell/keys';
import { slipMoveClearKey, slipQuota, slipVerify, type SlipServices } from '../../../src/slips/api/slipService';

const IMAGE = 'data:image/png;base64,QUJD';
const slipData = { rawSlip: { transRef: 'R1', amount: { amount: 100 }, receiver: { account: { name: { th: 'ร้าน' } } } } };

/** A host with or without a key, answering each command from a table; errors are thrown texts. */
function services(host: Record<string, unknown>, cloud: Record<string, unknown> = {}) {
  const calls: string[] = [];
  const svc: SlipServices = {
    invoke: async (command, args) => {
      calls.push(command + ' ' + JSON.stringify(args ?? {}));
      if (!(command in host)) throw 'unknown command: ' + command;
      const a = host[command];
      if (a instanceof Error) throw a.message;
      return a;
    },
    cloud: async (route, fields) => {
      calls.push(route + ' ' + JSON.stringify(fields));
      const a = cloud[route];
      return a === 'down' ? { reached: false } : { reached: true, answer: a ?? null };
    },
  };
  return { svc, calls };
}

const withKey = { slip_key_status: { present: true, hint: '••••AB12' } };

describe('verification routes', () => {
  it('with a key asks the host, which holds the key, with the picture', async () => {
    const { svc, calls } = services({ ...withKey, easyslip_verify: { status: 200, body: JSON.stringify({ success: true, data: slipData }) } });
    const v = await slipVerify(IMAGE, '2030-01-01', svc);
    expect(v.kind).toBe('result');
    if (v.kind === 'result') expect(v.result).toMatchObject({ reference: 'R1', amount: 100, verified: true, datetime_iso: '2030-01-01' });
    expect(calls).toEqual(['slip_key_status {}', `easyslip_verify {"image":"${IMAGE}"}`]);
  });

  it.each([
    ['the key route', { ...withKey, easyslip_verify: { status: 401, body: '{"success":false,"error":{"code":"UNAUTHORIZED"}}' } }, {}, 'red', 'API Key ไม่ถูกต้อง'],
    ['the key route, QR not found', { ...withKey, easyslip_verify: { status: 400, body: { success: false, error: { code: 'QR_NOT_FOUND' } } } }, {}, 'blue', 'อ่าน QR ในรูปไม่ได้ — ลองรูปที่ชัดขึ้น'],
    ['the key route, service down', { ...withKey, easyslip_verify: new Error('connect_failed: refused') }, {}, 'red', 'เชื่อมต่อไม่ได้'],
    ['the key route, an answer that is not JSON', { ...withKey, easyslip_verify: { status: 502, body: '<html>' } }, {}, 'red', 'ตรวจสอบไม่สำเร็จ'],
    ['the cloud, no credits', {}, { '/slip/verify': { ok: false, error: 'no_credits' } }, 'red', 'โควตาตรวจสลิปหมด — ติดต่อผู้ขายเติมโควตา'],
    ['the cloud, down', {}, { '/slip/verify': 'down' }, 'red', 'เชื่อมต่อไม่ได้'],
    ['the cloud, not JSON', {}, {}, 'red', 'ตรวจสอบไม่สำเร็จ'],
  ])('%s', async (_route, host, cloud, state, message) => {
    const v = await slipVerify(IMAGE, '2030-01-01', services(host, cloud).svc);
    expect(v).toMatchObject({ kind: 'error', state, message });
  });

  it('without a key (or without the host command) posts the picture content to the cloud', async () => {
    const { svc, calls } = services({}, { '/slip/verify': { ok: true, data: slipData, credits: 4 } });
    const v = await slipVerify(IMAGE, '2030-01-01', svc);
    expect(v.kind).toBe('result');
    expect(calls[1]).toBe('/slip/verify {"base64":"QUJD"}');
    expect(JSON.parse(v.raw)).toMatchObject({ ok: true, credits: 4 });
  });

  it('uses the cloud when the host says it holds no key after all', async () => {
    const { svc, calls } = services({ ...withKey, easyslip_verify: new Error('no_key') }, { '/slip/verify': { ok: true, data: slipData } });
    expect((await slipVerify(IMAGE, 'x', svc)).kind).toBe('result');
    expect(calls.at(-1)).toMatch(/^\/slip\/verify/);
  });
});

describe('quota', () => {
  it.each([
    ['key with quota', { ...withKey, easyslip_info: { status: 200, body: JSON.stringify({ data: { application: { quota: { remaining: 30, max: 100 }, autoRenew: { expiresAt: '2026-01-01' } }, product: { name: 'Pro' } } }) } }, {},
      { route: 'key', ok: true, remaining: 30, max: 100, expiresAt: '2026-01-01', product: 'Pro' }],
    ['key without quota', { ...withKey, easyslip_info: { status: 401, body: '{"success":false}' } }, {}, { route: 'key', ok: false, reason: 'no_quota' }],
    ['key, service down', { ...withKey, easyslip_info: new Error('connect_failed') }, {}, { route: 'key', ok: false, reason: 'failed' }],
    ['cloud credits', {}, { '/slip/credits': { ok: true, credits: 5, credits_max: 10 } }, { route: 'cloud', ok: true, credits: 5, creditsMax: 10 }],
    ['cloud refusing', {}, { '/slip/credits': { ok: false, error: 'x' } }, { route: 'cloud', ok: false }],
    ['cloud down', {}, { '/slip/credits': 'down' }, { route: 'cloud', ok: false }],
  ])('%s', async (_why, host, cloud, info) => expect(await slipQuota(services(host, cloud).svc)).toEqual(info));
});

describe('a key kept in the clear by an older version', () => {
  function memoryStore(initial: Record<string, string>) {
    const data = new Map(Object.entries(initial));
    return { getItem: (k: string) => data.get(k) ?? null, setItem: (k: string, v: string) => void data.set(k, v), removeItem: (k: string) => void data.delete(k), data };
  }

  it.each([
    ['moves to the host and the clear copy is emptied', { ok: true }, '""', ['old-key']],
    ['stays when the host refuses it', new Error('key_store_failed'), '"old-key"', ['old-key']],
  ])('%s', async (_why, answer, left, saved) => {
    const store = memoryStore({ [KEYS.slipEasyslip]: '"old-key"' });
    vi.stubGlobal('localStorage', store);
    const { svc, calls } = services({ slip_key_save: answer });
    await slipMoveClearKey(svc);
    expect(calls.map((c) => JSON.parse(c.slice(c.indexOf(' ') + 1)).key)).toEqual(saved);
    expect(store.data.get(KEYS.slipEasyslip)).toBe(left);
    vi.unstubAllGlobals();
  });
});
