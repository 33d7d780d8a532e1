// Bank verification replies (EasySlip's own and the cloud service's) turned into the
// slip result the card shows, or into the message of the error card.
import { thaiDateToISO, type SlipResult } from '../slipReader';

export const EASYSLIP_ERRORS: Readonly<Record<string, string>> = {
  NOT_FOUND: 'ไม่พบสลิปนี้ในระบบธนาคาร (อาจเป็นสลิปตัวอย่าง/ปลอม หรือยังไม่ใช่สลิปโอนจริง)',
  SLIP_NOT_FOUND: 'ไม่พบสลิปนี้ในระบบธนาคาร',
  DUPLICATE_SLIP: 'สลิปนี้เคยตรวจแล้ว (ซ้ำ)',
  QR_NOT_FOUND: 'อ่าน QR ในรูปไม่ได้ — ลองรูปที่ชัดขึ้น',
  INVALID_IMAGE: 'รูปไม่ถูกต้อง',
  IMAGE_SIZE_TOO_LARGE: 'รูปใหญ่เกินไป',
  QUOTA_EXCEEDED: 'โควตาระบบออโต้หมดแล้ว',
  ACCESS_DENIED: 'API Key ไม่ถูกต้อง/หมดสิทธิ์',
  UNAUTHORIZED: 'API Key ไม่ถูกต้อง',
  APPLICATION_EXPIRED: 'API Key หมดอายุ',
};

export const CLOUD_SLIP_ERRORS: Readonly<Record<string, string>> = {
  no_credits: 'โควตาตรวจสลิปหมด — ติดต่อผู้ขายเติมโควตา',
  no_easyslip_token: 'ผู้ขายยังไม่ได้เปิดระบบตรวจสลิป',
};

export const VERIFY_FAILED = 'ตรวจสอบไม่สำเร็จ';
export const CANNOT_CONNECT = 'เชื่อมต่อไม่ได้';

/** The same Thai-date conversion as the offline reader's. */
export const slipThaiDateToISO = thaiDateToISO;

type Obj = Record<string, unknown>;

const isObj = (v: unknown): v is Obj => !!v && typeof v === 'object' && !Array.isArray(v);

/** The value at a dotted path, or undefined. */
function at(root: unknown, path: string): unknown {
  let v: unknown = root;
  for (const part of path.split('.')) {
    if (!isObj(v) || !Object.hasOwn(v, part)) return undefined;
    v = v[part];
  }
  return v;
}

const present = (v: unknown) => v !== undefined && v !== null && v !== '';

/** The first candidate that is present and not empty, as text; else empty. */
function firstText(...values: unknown[]): string {
  const v = values.find(present);
  return v === undefined ? '' : String(v);
}

const lookup = (table: Readonly<Record<string, string>>, code: unknown) =>
  typeof code === 'string' && Object.hasOwn(table, code) ? table[code] : undefined;

export interface EasyData {
  amount: number;
  recvName: string;
  recvBank: string;
  recvAcc: string;
  sendName: string;
  ref: string;
  date: string;
  isDuplicate: boolean;
}

export function slipMapEasyData(data: unknown): EasyData {
  const d: Obj = isObj(data) ? data : {};
  const raw = isObj(d.rawSlip) ? d.rawSlip : d;
  let amount: unknown =
    d.amountInSlip !== undefined && d.amountInSlip !== null
      ? d.amountInSlip
      : present(at(raw, 'amount.amount'))
        ? at(raw, 'amount.amount')
        : at(raw, 'amount.local.amount');
  if (!present(amount) || Number(amount) === 0) amount = raw.amount;
  const n = typeof amount === 'number' || typeof amount === 'string' ? Number(amount) : NaN;
  return {
    amount: Number.isFinite(n) ? n : 0,
    recvName: firstText(at(raw, 'receiver.account.name.th'), at(raw, 'receiver.account.name.en'), at(raw, 'receiver.name'), at(d, 'matchedAccount.nameTh')),
    recvBank: firstText(at(raw, 'receiver.bank.nameTh'), at(raw, 'receiver.bank.name'), at(raw, 'receiver.bank.short'), at(d, 'matchedAccount.bank.nameTh')),
    recvAcc: firstText(at(raw, 'receiver.account.bank.account'), at(raw, 'receiver.account.proxy.account'), at(raw, 'receiver.account.account')),
    sendName: firstText(at(raw, 'sender.account.name.th'), at(raw, 'sender.account.name.en'), at(raw, 'sender.name')),
    ref: firstText(raw.transRef, raw.ref, raw.ref1, raw.transactionId),
    date: firstText(raw.date, raw.dateTime, raw.transDate),
    isDuplicate: !!d.isDuplicate,
  };
}

/** The verified slip result of mapped data; `today` dates a reply without a date. */
export function slipVerifiedResult(m: EasyData, today: string): SlipResult {
  const iso = /\d{4}-\d{2}-\d{2}/.test(m.date) ? m.date.slice(0, 10) : slipThaiDateToISO(m.date) || today;
  return {
    bank: m.recvBank || null,
    bank_key: null,
    sender_name: m.sendName,
    receiver_name: m.recvName,
    sender_acc: '',
    receiver_acc: m.recvAcc,
    amount: m.amount,
    datetime: m.date,
    datetime_iso: iso,
    reference: m.ref,
    warnings: [],
    valid: true,
    status: m.isDuplicate ? 'duplicate_slip' : 'ok',
    verified: true,
  };
}

export type VerifyOutcome = { data: unknown } | { message: string };

/** EasySlip's own reply: its slip data, or the message for its error. */
export function easyslipOutcome(reply: unknown): VerifyOutcome {
  const r: Obj = isObj(reply) ? reply : {};
  if (r.success === true && present(r.data)) return { data: r.data };
  const code = at(r, 'error.code');
  const message = at(r, 'error.message');
  return { message: lookup(EASYSLIP_ERRORS, code) ?? (firstText(message, code) || VERIFY_FAILED) };
}

/** The cloud service's reply: the slip data, or the message for its codes. */
export function cloudOutcome(reply: unknown): VerifyOutcome {
  const r: Obj = isObj(reply) ? reply : {};
  if (r.ok === true && present(r.data)) return { data: r.data };
  const own = lookup(CLOUD_SLIP_ERRORS, r.error);
  if (own) return { message: own };
  if (present(r.esError)) return { message: lookup(EASYSLIP_ERRORS, r.esError) ?? String(r.esError) };
  return { message: firstText(r.error) || VERIFY_FAILED };
}

/** The error card for a message: blue when the slip's QR code was the trouble, red otherwise. */
export function apiErrorCard(message: string): { state: 'blue' | 'red'; title: string } {
  return /qr/i.test(message) || message.includes('อ่าน')
    ? { state: 'blue', title: 'QR Code บนสลิปไม่ถูกต้อง' }
    : { state: 'red', title: 'ตรวจสอบไม่ผ่าน' };
}

/** A reply text read as JSON; text that is not JSON counts as an empty reply. */
export function parseReply(body: unknown): unknown {
  if (typeof body !== 'string') return body ?? {};
  try {
    return JSON.parse(body);
  } catch {
    return {};
  }
}
