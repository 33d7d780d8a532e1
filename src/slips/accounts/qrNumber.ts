// The account number in a shop's payment QR code. A Thai PromptPay QR (EMVCo
// merchant-presented form, "000201…") is read by its fields: the longest digit run
// of such a payload is tag data, not the phone or ID. Anything else, or an EMVCo text
// whose check digits fail, takes the longest run of 8 or more digits.
import { crc16 } from '../slipQr';

type Fields = Map<string, string>;

/** Two-digit tags with two-digit lengths; null when a field runs past the end. */
function readTlv(text: string): Fields | null {
  const fields: Fields = new Map();
  let i = 0;
  while (i < text.length) {
    const tag = text.slice(i, i + 2);
    const len = text.slice(i + 2, i + 4);
    if (!/^\d\d$/.test(tag) || !/^\d\d$/.test(len)) return null;
    const end = i + 4 + Number(len);
    if (end > text.length) return null;
    if (!fields.has(tag)) fields.set(tag, text.slice(i + 4, end));
    i = end;
  }
  return fields;
}

/** Whether the text ends in tag 63 holding the CRC-16/CCITT-FALSE of all before it. */
function crcHolds(text: string): boolean {
  const m = /6304([0-9A-Fa-f]{4})$/.exec(text);
  return !!m && crc16(text.slice(0, -4)) === parseInt(m[1], 16);
}

/** The proxy of a valid PromptPay payload: phone as 0XXXXXXXXX, ID, e-wallet or biller ID. */
export function emvcoProxy(payload: string): string | null {
  const text = payload.trim();
  if (!text.startsWith('000201') || !crcHolds(text)) return null;
  const fields = readTlv(text);
  if (!fields) return null;
  const transfer = fields.has('29') ? readTlv(fields.get('29')!) : null;
  if (transfer) {
    const phone = transfer.get('01');
    if (phone && /^0066\d{9}$/.test(phone)) return '0' + phone.slice(4);
    if (phone && /^\d{8,}$/.test(phone)) return phone;
    for (const sub of ['02', '03']) {
      const id = transfer.get(sub);
      if (id) return id;
    }
  }
  const bill = fields.has('30') ? readTlv(fields.get('30')!) : null;
  const biller = bill?.get('01');
  return biller || null;
}

/** Runs of 8 or more digits, longest first; equal lengths keep their order in the text. */
export function longestDigitRun(text: string): string | null {
  const runs = text.match(/\d{8,}/g) ?? [];
  let best: string | null = null;
  for (const run of runs) if (!best || run.length > best.length) best = run;
  return best;
}

/** The number a payment QR's text fills into the account form. */
export function slipQrNumber(text: string): string {
  const value = String(text ?? '');
  return emvcoProxy(value) ?? longestDigitRun(value) ?? value;
}

/** Builds a PromptPay payload with a correct CRC (our own test QR codes). */
export function buildPromptPay(kind: 'phone' | 'id' | 'ewallet' | 'biller', value: string, amount?: string): string {
  const tlv = (tag: string, v: string) => tag + String(v.length).padStart(2, '0') + v;
  const account =
    kind === 'biller'
      ? tlv('30', tlv('00', 'A000000677010112') + tlv('01', value) + tlv('02', 'REF1'))
      : tlv(
          '29',
          tlv('00', 'A000000677010111') +
            tlv(kind === 'phone' ? '01' : kind === 'id' ? '02' : '03', kind === 'phone' ? '0066' + value.replace(/^0/, '') : value),
        );
  let body = tlv('00', '01') + tlv('01', amount ? '12' : '11') + account + tlv('53', '764');
  if (amount) body += tlv('54', amount);
  body += tlv('58', 'TH') + '6304';
  return body + crc16(body).toString(16).toUpperCase().padStart(4, '0');
}
