// The offline slip reader: turns the text read from a Thai bank-transfer slip into the
// bank, seven fields, the ISO date and a list of doubtful fields. Fields are found by
// the labels printed on the slip, never by position, so any picture size reads alike.
import { SLIP_TEMPLATES, TH_MON, templateOf, type BankKey } from './templates';

export interface SlipFields {
  sender_name: string;
  receiver_name: string;
  sender_acc: string;
  receiver_acc: string;
  amount: number;
  datetime: string;
  datetime_iso: string;
  reference: string;
}

export type SlipWarning = 'amount' | 'datetime' | 'reference' | 'sender_name' | 'receiver_name';

export interface SlipResult extends SlipFields {
  bank: string | null;
  bank_key: BankKey | null;
  warnings: SlipWarning[];
  valid: boolean;
  status: 'ok' | 'duplicate_slip';
  /** Set when the slip's QR code was read and checked: its exact reference. */
  qr_reference?: string;
  /** The reference the text recognition read, when the QR's replaced it. */
  ocr_reference?: string;
  /** Added by the bank verification service. */
  verified?: boolean;
}

const codePoints = (s: string) => Array.from(s);
const cut = (s: string, n: number) => codePoints(s).slice(0, n).join('');

export function detectBank(text: string): BankKey | null {
  for (const [key, t] of Object.entries(SLIP_TEMPLATES)) if (t.detect.test(text)) return key as BankKey;
  return null;
}

/** A person or shop name without OCR debris: Thai letters, dots and single spaces. */
export function cleanName(text: string): string {
  let s = text.replace(/(?<=^|\s)(?:uw|un)(?=\s|$)/gi, 'นาย');
  s = s.replace(/[^\u0E00-\u0E7F. ]/g, ' ');
  s = s.replace(/\s+/g, ' ').trim();
  s = s.replace(/(?<=^|\s)นพ(?=\s|$)/g, 'นาย');
  return cut(s, 40);
}

const longEnough = (s: string) => codePoints(s).length >= 3;

/** The name on the line of the first label, or on one of the two lines after it. */
export function nameAfter(text: string, label: RegExp): string {
  const lines = text.split('\n');
  const at = lines.findIndex((line) => label.test(line));
  if (at < 0) return '';
  const m = label.exec(lines[at])!;
  const candidates = [lines[at].slice(m.index + m[0].length), lines[at + 1], lines[at + 2]];
  for (const c of candidates) {
    if (c === undefined) break;
    const name = cleanName(c);
    if (longEnough(name)) return name;
  }
  return '';
}

/** The first account-like number within 130 characters from the label. */
export function numAfter(text: string, label: RegExp): string {
  const m = label.exec(text);
  if (!m) return '';
  const window = cut(text.slice(m.index), 130);
  return /\d[\d\-xX]{7,}/.exec(window)?.[0] ?? '';
}

function findAmount(text: string, label: RegExp): number {
  const candidates: { value: number; at: number }[] = [];
  for (const m of text.matchAll(/(\d{1,3}(?:,\d{3})+|\d+)\.(\d{2})(?!\d)/g))
    candidates.push({ value: Number(`${m[1].replace(/,/g, '')}.${m[2]}`), at: m.index });
  if (!candidates.length) return 0;
  const labelAt = label.exec(text)?.index;
  if (labelAt !== undefined) {
    const after = candidates.find((c) => c.at > labelAt);
    if (after) return after.value;
  }
  return candidates.reduce((best, c) => (c.value > best.value ? c : best)).value;
}

const WALLET_LIKE = /พร้อมเพย์|เติมเงิน|บัญชี|wallet|วอลเล/i;

function findReference(text: string, label: RegExp): string {
  const re = new RegExp(`(?:${label.source})[:\\s]*([A-Za-z0-9]{6,})`, 'i');
  const m = re.exec(text);
  return m ? m[1].slice(0, 40) : '';
}

export function thaiDateToISO(text: string): string {
  const m = /(\d{1,2})\s*([ก-๙.]+?)\s*(\d{4})/.exec(text);
  if (!m || !Object.hasOwn(TH_MON, m[2])) return '';
  let year = Number(m[3]);
  if (year > 2400) year -= 543;
  const two = (n: number) => String(n).padStart(2, '0');
  return `${year}-${two(TH_MON[m[2]])}-${two(Number(m[1]))}`;
}

export function extractFields(text: string, bankKey: string | null): SlipFields {
  const { labels } = templateOf(bankKey);
  let receiverName = nameAfter(text, labels.receiver);
  if ((!receiverName || WALLET_LIKE.test(receiverName)) && labels.receiverAlt) {
    const alt = nameAfter(text, labels.receiverAlt);
    if (longEnough(alt)) receiverName = alt;
  }
  const dt = /(\d{1,2}\s*[ก-๙.]{2,7}\s*\d{4}\s*[-–]\s*\d{1,2}[:.]\d{2})/.exec(text);
  const datetime = dt ? dt[1].replace(/\s+/g, ' ').trim() : '';
  return {
    sender_name: nameAfter(text, labels.sender),
    receiver_name: receiverName,
    sender_acc: numAfter(text, labels.sender),
    receiver_acc: numAfter(text, labels.receiver),
    amount: findAmount(text, labels.amount),
    datetime,
    datetime_iso: thaiDateToISO(datetime),
    reference: findReference(text, labels.reference),
  };
}

const NUMBERS_ONLY = /^[\d\s.]+$/;

export function validate(fields: SlipFields, bankKey: string | null): SlipWarning[] {
  const warnings: SlipWarning[] = [];
  const { refFormat } = templateOf(bankKey);
  if (!(fields.amount > 0)) warnings.push('amount');
  if (!fields.datetime_iso) warnings.push('datetime');
  if (fields.reference && refFormat && !refFormat.test(fields.reference)) warnings.push('reference');
  if (fields.sender_name && NUMBERS_ONLY.test(fields.sender_name)) warnings.push('sender_name');
  if (fields.receiver_name && NUMBERS_ONLY.test(fields.receiver_name)) warnings.push('receiver_name');
  return warnings;
}

/** The key a reference is remembered under: OCR's O/0 and I/L/1 confusions compare equal. */
export function normRef(reference: string): string {
  return reference.toUpperCase().replace(/O/g, '0').replace(/[IL]/g, '1').replace(/[^A-Z0-9]/g, '');
}

/** Everything but the duplicate lookup, in the members' fixed order. */
export function readSlip(text: string, duplicate = false): SlipResult {
  const bankKey = detectBank(text);
  const fields = extractFields(text, bankKey);
  const warnings = validate(fields, bankKey);
  return {
    bank: templateOf(bankKey).name,
    bank_key: bankKey,
    sender_name: fields.sender_name,
    receiver_name: fields.receiver_name,
    sender_acc: fields.sender_acc,
    receiver_acc: fields.receiver_acc,
    amount: fields.amount,
    datetime: fields.datetime,
    datetime_iso: fields.datetime_iso,
    reference: fields.reference,
    warnings,
    valid: warnings.length === 0,
    status: duplicate ? 'duplicate_slip' : 'ok',
  };
}
