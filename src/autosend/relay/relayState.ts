// The relay through the cloud service: its error messages, one request, and the
// linked groups, credits and slots as last loaded.
import { cloudPost, type CloudAnswer } from '../../shell/cloud';

export const LINE_ERRS: Readonly<Record<string, string>> = {
  no_credits: 'เครดิตส่งไลน์หมด — ติดต่อผู้ขายเพื่อเติมแพ็กเกจ',
  no_line_token: 'ระบบส่งไลน์ยังไม่เปิดใช้งานฝั่งเซิร์ฟเวอร์',
  group_not_linked: 'กลุ่มนี้ยังไม่ได้ผูกกับบัญชี — ลองผูกใหม่',
  image_too_large: 'รูปใหญ่เกินไป',
  no_img_store: 'เซิร์ฟเวอร์ยังไม่ตั้งค่าที่เก็บรูป',
  line_push_failed: 'LINE ปฏิเสธการส่ง (บอทอาจถูกลบออกจากกลุ่ม หรือโควตา LINE เต็ม)',
  line_unreachable: 'ติดต่อ LINE ไม่ได้',
  bad_response: 'ติดต่อเซิร์ฟเวอร์ไม่ได้',
  connect_first: 'ยังไม่ได้เชื่อมไลน์ของคุณ — กด "เชื่อมไลน์ของฉัน" ก่อน',
  bad_token: 'Token ใช้ไม่ได้ — เช็ค Channel Access Token/Secret อีกครั้ง',
};

export const UNLINKED_GROUP = '(กลุ่มถูกยกเลิกการผูก)';

export function lineErrMsg(code: unknown): string {
  const c = typeof code === 'string' && code ? code : 'bad_response';
  return Object.hasOwn(LINE_ERRS, c) ? LINE_ERRS[c] : 'ผิดพลาด: ' + c;
}

/** The error code of a failed answer; an answer without one counts as bad_response. */
export function errCode(answer: CloudAnswer): string {
  return typeof answer.error === 'string' && answer.error ? answer.error : 'bad_response';
}

/** One relay request; never fails: unreachable or malformed answers come back as bad_response. */
export async function lineCall(path: string, fields: Record<string, unknown> = {}): Promise<CloudAnswer> {
  const answer = await cloudPost(path, fields);
  return typeof answer.ok === 'boolean' ? answer : { ok: false, error: 'bad_response' };
}

export interface LinkedGroup {
  group_id: string;
  name: string;
}

export interface RelayState {
  lineGroups: LinkedGroup[];
  lineCredits: number;
  lineSlots: number;
  lineOwnConnected: boolean;
  lineOwn: { name: string } | null;
  lineLoaded: boolean;
  lineLoadErr: string;
  /** the mode the service reported, used when the user stored none */
  serviceMode: 'byo' | 'central' | null;
}

export const relay: RelayState = {
  lineGroups: [],
  lineCredits: 0,
  lineSlots: 1,
  lineOwnConnected: false,
  lineOwn: null,
  lineLoaded: false,
  lineLoadErr: '',
  serviceMode: null,
};

const text = (v: unknown): string => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');
const count = (v: unknown, def: number): number => (typeof v === 'number' && Number.isFinite(v) ? v : def);

/** Takes a groups answer into the relay state. */
export function takeGroupsAnswer(answer: CloudAnswer): void {
  if (!answer.ok) {
    relay.lineLoaded = true;
    relay.lineLoadErr = errCode(answer);
    return;
  }
  const groups = Array.isArray(answer.groups) ? answer.groups : [];
  relay.lineGroups = groups
    .filter((g): g is Record<string, unknown> => !!g && typeof g === 'object')
    .map((g) => ({ group_id: text(g.group_id), name: text(g.name) }))
    .filter((g) => g.group_id !== '');
  relay.lineCredits = count(answer.credits, 0);
  relay.lineSlots = count(answer.slots, 1);
  relay.lineOwnConnected = answer.own_connected === true;
  const own = answer.own as Record<string, unknown> | null | undefined;
  relay.lineOwn = own && typeof own === 'object' ? { name: text(own.name) } : null;
  relay.serviceMode = answer.mode === 'central' || answer.mode === 'byo' ? answer.mode : null;
  relay.lineLoaded = true;
  relay.lineLoadErr = '';
}

/** A group id's name in the last loaded list, or the unlinked mark. */
export function lineGroupName(id: string): string {
  return relay.lineGroups.find((g) => g.group_id === id)?.name ?? UNLINKED_GROUP;
}
