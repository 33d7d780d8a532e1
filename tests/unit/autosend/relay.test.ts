// @vitest-environment happy-dom
// The relay's actions against a local stand-in of the cloud service.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
// @ts-expect-error plain JavaScript helper without types
import { startStubCloud } from '../../support/stubCloud.mjs';
import { loadSession, setCurrentUser } from '../../../src/shell/session';
import { KEYS, lineModeKey } from '../../../src/shell/keys';
import { relay } from '../../../src/autosend/relay/relayState';
import {
  checkLinkDone, openConnectModal, openLinkGroupModal, refreshLineGroups, showLineBetaNotice, unlinkLineGroup,
} from '../../../src/autosend/relay/relayActions';
import { setLineMode } from '../../../src/autosend/lineActions';

let cloud: { url: string; requests: Array<{ path: string; body: Record<string, unknown> }>; answer(route: string, value: unknown): void; close(): Promise<void> };

const toastText = () => document.getElementById('toast')?.textContent ?? '';
const settle = () => new Promise((r) => setTimeout(r, 0));

async function useCloud(url: string) {
  history.replaceState(null, '', '/?cloud=' + encodeURIComponent(url));
  await loadSession();
  setCurrentUser('somchai');
}

function click(text: string) {
  const b = [...document.querySelectorAll('button')].find((x) => x.textContent === text);
  if (!b) throw new Error('no button ' + text);
  b.click();
}

beforeAll(async () => {
  cloud = await startStubCloud();
});
afterAll(async () => cloud.close());

beforeEach(async () => {
  localStorage.clear();
  document.body.innerHTML = '<div id="toast"></div>';
  cloud.requests.length = 0;
  Object.assign(relay, { lineGroups: [], lineLoaded: false, lineLoadErr: '', serviceMode: null });
  await useCloud(cloud.url);
});

describe('loading the relay state', () => {
  it('takes groups, credits and slots; a missing slots counts one', async () => {
    cloud.answer('/line/groups', { ok: true, groups: [{ group_id: 'G1', name: 'หนึ่ง' }], credits: 7, mode: 'central' });
    await refreshLineGroups(true);
    expect([relay.lineGroups, relay.lineCredits, relay.lineSlots, relay.serviceMode]).toEqual([[{ group_id: 'G1', name: 'หนึ่ง' }], 7, 1, 'central']);
    expect(cloud.requests[0].body).toMatchObject({ username: 'somchai' });
  });

  it('with the service down: quiet loads only remember, a refresh tells "ติดต่อเซิร์ฟเวอร์ไม่ได้"', async () => {
    await useCloud('http://127.0.0.1:9');
    await refreshLineGroups(true);
    expect([relay.lineLoaded, relay.lineLoadErr, toastText()]).toEqual([true, 'bad_response', '']);
    await refreshLineGroups(false);
    expect(toastText()).toBe('ติดต่อเซิร์ฟเวอร์ไม่ได้');
    await openLinkGroupModal();
    expect(toastText()).toBe('ติดต่อเซิร์ฟเวอร์ไม่ได้');
  });
});

describe('the mode switch', () => {
  it('tells the service of a relay mode only', async () => {
    cloud.answer('/line/setmode', { ok: true });
    cloud.answer('/line/groups', { ok: true, groups: [] });
    localStorage.setItem(lineModeKey('somchai'), '"local"');
    await setLineMode('central');
    await setLineMode('local');
    expect(cloud.requests.map((r) => [r.path, r.body.mode])).toEqual([['/line/setmode', 'central'], ['/line/groups', undefined]]);
    expect(localStorage.getItem(lineModeKey('somchai'))).toBe('"local"');
  });
});

describe('connecting an own channel', () => {
  it('a refused token keeps the dialog open with its message; the token and secret are never stored', async () => {
    cloud.answer('/line/connect', { ok: false, error: 'bad_token' });
    openConnectModal();
    click('เชื่อมต่อ');
    expect(document.querySelector('.auto-msg')?.textContent).toBe('กรอก Token และ Secret ให้ครบ');
    (document.querySelector('.auto-token') as HTMLTextAreaElement).value = '  TOKEN-SECRET-123 ';
    (document.querySelector('.auto-secret') as HTMLInputElement).value = 'S3CRET-456';
    click('เชื่อมต่อ');
    await vi.waitFor(() => expect(document.querySelector('.auto-msg')?.textContent).toBe('Token ใช้ไม่ได้ — เช็ค Channel Access Token/Secret อีกครั้ง'));
    expect(cloud.requests.at(-1)?.body).toMatchObject({ token: 'TOKEN-SECRET-123', secret: 'S3CRET-456' });
    cloud.answer('/line/connect', { ok: true, name: 'ร้านหวย' });
    cloud.answer('/line/groups', { ok: true, own_connected: true, own: { name: 'ร้านหวย' } });
    click('เชื่อมต่อ');
    await vi.waitFor(() => expect(relay.lineOwnConnected).toBe(true));
    expect(document.querySelector('.auto-token')).toBeNull();
    const stored = Object.keys(localStorage).map((k) => localStorage.getItem(k)).join('\n');
    expect(stored).not.toMatch(/TOKEN-SECRET|S3CRET/);
  });
});

describe('linking and unlinking', () => {
  it('shows "ผูก " + the code, 15 minutes by default, and copies exactly that text', async () => {
    const writeText = vi.fn(async () => undefined);
    vi.stubGlobal('navigator', { clipboard: { writeText } });
    cloud.answer('/line/linkcode', { ok: true, code: 'AB12', mode: 'byo' });
    await openLinkGroupModal();
    expect(document.querySelector('.auto-dialog')?.textContent).toContain('โค้ดใช้ได้ 15 นาที');
    (document.querySelector('.auto-linkcode') as HTMLButtonElement).click();
    await settle();
    expect(writeText).toHaveBeenCalledWith('ผูก AB12');
    expect(toastText()).toBe('คัดลอกแล้ว — ไปวางในกลุ่มได้เลย');
    vi.unstubAllGlobals();
    cloud.answer('/line/groups', { ok: true, groups: [] });
    await checkLinkDone();
    expect(toastText()).toBe('ยังไม่พบกลุ่มใหม่ — เช็คว่าพิมพ์โค้ดในกลุ่มแล้วบอทตอบยืนยันหรือยัง');
    cloud.answer('/line/groups', { ok: true, groups: [{ group_id: 'G9', name: 'ใหม่' }] });
    await checkLinkDone();
    expect(toastText()).toBe('ผูกกลุ่ม "ใหม่" สำเร็จ');
  });

  it('a full account gets its own dialog', async () => {
    cloud.answer('/line/linkcode', { ok: false, error: 'group_full', slots: 3 });
    await openLinkGroupModal();
    expect(document.querySelector('.modal-title')?.textContent).toBe('ช่องกลุ่มเต็มแล้ว');
    expect(document.querySelector('.auto-dialog')?.textContent).toContain('3 กลุ่ม');
  });

  it('unlinking a group used by two jobs warns about 2 entries', async () => {
    relay.lineGroups = [{ group_id: 'G1', name: 'หนึ่ง' }];
    const j = (id: number, groups: string[]) => ({ id, owner: 'somchai', lotto: 'x', tpl: 1, time: '09:00', groups, caption: '', enabled: true, lastSent: '' });
    localStorage.setItem(KEYS.autosend, JSON.stringify([j(1, ['G1']), j(2, ['G2', 'G1']), j(3, ['G2'])]));
    const asked = unlinkLineGroup('G1');
    await settle();
    expect(document.querySelector('.modal-msg')?.textContent).toBe('ยกเลิกการผูกกลุ่ม "หนึ่ง" ?\nมี 2 รายการตั้งเวลาที่ใช้กลุ่มนี้อยู่ จะส่งไม่ได้');
    click('ยกเลิก');
    await asked;
    expect(cloud.requests).toEqual([]);
  });
});

describe('the once-per-run notice', () => {
  it('shows once however often it is asked for', () => {
    showLineBetaNotice();
    expect(document.querySelector('.auto-notice')).not.toBeNull();
    document.getElementById('modalRoot')?.replaceChildren();
    showLineBetaNotice();
    expect(document.querySelector('.auto-notice')).toBeNull();
  });
});
