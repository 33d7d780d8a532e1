// The two routes of bank verification. With the user's own EasySlip key the host makes
// the request (the key is kept by the host, encrypted, and never enters the pages);
// without one the cloud service verifies against the shop's credits.
import { cloudRequest } from '../../shell/cloud';
import { errorText, invoke } from '../../shell/host';
import { KEYS } from '../../shell/keys';
import { load, save } from '../../shell/store';
import {
  CANNOT_CONNECT,
  apiErrorCard,
  cloudOutcome,
  easyslipOutcome,
  parseReply,
  slipMapEasyData,
  slipVerifiedResult,
  type VerifyOutcome,
} from './easyslip';
import type { SlipResult } from '../slipReader';

export interface SlipServices {
  invoke: (command: string, args?: Record<string, unknown>) => Promise<unknown>;
  cloud: typeof cloudRequest;
}

const real: SlipServices = { invoke: (c, a) => invoke(c, a ?? {}), cloud: cloudRequest };

export interface KeyStatus {
  present: boolean;
  /** a masked hint of the stored key (its last characters), never the key */
  hint: string;
}

/** Whether the host holds a key; a host without the command holds none. */
export async function slipSvcGet(svc: SlipServices = real): Promise<KeyStatus> {
  try {
    const s = (await svc.invoke('slip_key_status')) as Partial<KeyStatus> | null;
    return { present: !!s?.present, hint: typeof s?.hint === 'string' ? s.hint : '' };
  } catch {
    return { present: false, hint: '' };
  }
}

/** Hands the key to the host to keep; an empty key removes it. Rejects with the host's text. */
export async function slipKeyStore(key: string, svc: SlipServices = real): Promise<void> {
  const answer = (await svc.invoke('slip_key_save', { key: key.trim() })) as { ok?: boolean } | null;
  if (!answer?.ok) throw 'not_saved';
}

/**
 * A key kept in the clear by an older version moves to the host once; the clear copy is
 * emptied only after the host confirms it holds the key.
 */
export async function slipMoveClearKey(svc: SlipServices = real): Promise<void> {
  const clear = load<unknown>(KEYS.slipEasyslip, '');
  if (typeof clear !== 'string' || !clear.trim()) return;
  try {
    await slipKeyStore(clear, svc);
    save(KEYS.slipEasyslip, '');
  } catch {
    // stays where it is until the host can take it
  }
}

type HostReply = { reached: false } | { reached: true; reply: unknown };

/** A request through the host with the stored key; null when the host holds no key. */
async function viaHost(command: string, args: Record<string, unknown>, svc: SlipServices): Promise<HostReply | null> {
  try {
    const answer = (await svc.invoke(command, args)) as { status?: number; body?: unknown } | null;
    return { reached: true, reply: parseReply(answer?.body) };
  } catch (e) {
    return errorText(e).includes('no_key') ? null : { reached: false };
  }
}

export type ApiVerdict =
  | { kind: 'result'; result: SlipResult; raw: string }
  | { kind: 'error'; state: 'blue' | 'red'; title: string; message: string; raw: string };

const pretty = (reply: unknown) => JSON.stringify(reply ?? {}, null, 2);

/** Verifies a slip picture (data URL) by whichever route applies. */
export async function slipVerify(image: string, today: string, svc: SlipServices = real): Promise<ApiVerdict> {
  const base64 = image.slice(image.indexOf(',') + 1);
  let outcome: VerifyOutcome;
  let reply: unknown = {};
  const key = await slipSvcGet(svc);
  const hosted = key.present ? await viaHost('easyslip_verify', { image }, svc) : null;
  if (hosted) {
    if (hosted.reached) {
      reply = hosted.reply;
      outcome = easyslipOutcome(reply);
    } else outcome = { message: CANNOT_CONNECT };
  } else {
    const got = await svc.cloud('/slip/verify', { base64 });
    if (got.reached) {
      reply = got.answer ?? {};
      outcome = cloudOutcome(reply);
    } else outcome = { message: CANNOT_CONNECT };
  }
  const raw = pretty(reply);
  if ('message' in outcome) return { kind: 'error', ...apiErrorCard(outcome.message), message: outcome.message, raw };
  return { kind: 'result', result: slipVerifiedResult(slipMapEasyData(outcome.data), today), raw };
}

export type QuotaInfo =
  | { route: 'key'; ok: true; remaining: unknown; max: unknown; expiresAt: unknown; product: unknown }
  | { route: 'key'; ok: false; reason: 'no_quota' | 'failed' }
  | { route: 'cloud'; ok: true; credits: unknown; creditsMax: unknown }
  | { route: 'cloud'; ok: false };

type Obj = Record<string, unknown>;
const obj = (v: unknown): Obj => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Obj) : {});

/** The quota of whichever route applies. */
export async function slipQuota(svc: SlipServices = real): Promise<QuotaInfo> {
  const key = await slipSvcGet(svc);
  const hosted = key.present ? await viaHost('easyslip_info', {}, svc) : null;
  if (hosted) {
    if (!hosted.reached) return { route: 'key', ok: false, reason: 'failed' };
    const data = obj(obj(hosted.reply).data);
    const app = obj(data.application);
    const quota = app.quota;
    if (!quota || typeof quota !== 'object') return { route: 'key', ok: false, reason: 'no_quota' };
    const q = obj(quota);
    return { route: 'key', ok: true, remaining: q.remaining, max: q.max, expiresAt: obj(app.autoRenew).expiresAt, product: obj(data.product).name };
  }
  const got = await svc.cloud('/slip/credits', {});
  const a = got.reached ? obj(got.answer) : {};
  return a.ok === true ? { route: 'cloud', ok: true, credits: a.credits, creditsMax: a.credits_max } : { route: 'cloud', ok: false };
}
