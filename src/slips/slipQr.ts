// The mini-QR printed on Thai transfer slips: tag-length-value fields of two-digit
// tags and two-digit lengths. Tag 00 holds the sub-fields 00 (API id "000001"),
// 01 (sending bank's code) and 02 (transaction reference); tag 51 is the country
// "TH"; tag 91 is the CRC-16 of everything before its value.

export interface SlipQr {
  bankCode: string;
  reference: string;
}

export type SlipQrReading = { ok: true; qr: SlipQr } | { ok: false; error: 'truncated' | 'bad_crc' | 'not_slip' };

type Fields = Map<string, { value: string; at: number }>;

/** The fields of a TLV text, or null when one runs past the end or is malformed. */
function readTlv(text: string): Fields | null {
  const fields: Fields = new Map();
  let i = 0;
  while (i < text.length) {
    if (i + 4 > text.length) return null;
    const tag = text.slice(i, i + 2);
    const len = text.slice(i + 2, i + 4);
    if (!/^\d\d$/.test(tag) || !/^\d\d$/.test(len)) return null;
    const end = i + 4 + Number(len);
    if (end > text.length) return null;
    if (!fields.has(tag)) fields.set(tag, { value: text.slice(i + 4, end), at: i });
    i = end;
  }
  return fields;
}

/** CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF) over the text's bytes. */
export function crc16(text: string): number {
  let crc = 0xffff;
  for (const byte of new TextEncoder().encode(text)) {
    crc ^= byte << 8;
    for (let b = 0; b < 8; b++) crc = crc & 0x8000 ? ((crc << 1) ^ 0x1021) & 0xffff : (crc << 1) & 0xffff;
  }
  return crc;
}

export function parseSlipQr(payload: string): SlipQrReading {
  const text = payload.trim();
  const fields = readTlv(text);
  if (!fields) return { ok: false, error: 'truncated' };
  const head = fields.get('00');
  const crc = fields.get('91');
  if (!head || !crc) return { ok: false, error: fields.size ? 'not_slip' : 'truncated' };
  if (!/^[0-9A-Fa-f]{4}$/.test(crc.value)) return { ok: false, error: 'bad_crc' };
  if (crc16(text.slice(0, crc.at + 4)) !== parseInt(crc.value, 16)) return { ok: false, error: 'bad_crc' };
  const sub = readTlv(head.value);
  if (!sub) return { ok: false, error: 'truncated' };
  const reference = sub.get('02')?.value ?? '';
  if (sub.get('00')?.value !== '000001' || !reference || fields.get('51')?.value !== 'TH')
    return { ok: false, error: 'not_slip' };
  return { ok: true, qr: { bankCode: sub.get('01')?.value ?? '', reference } };
}

/** Builds a payload with a correct CRC (for test slips and fixtures). */
export function buildSlipQr(bankCode: string, reference: string): string {
  const tlv = (tag: string, value: string) => tag + String(value.length).padStart(2, '0') + value;
  const body = tlv('00', tlv('00', '000001') + tlv('01', bankCode) + tlv('02', reference)) + tlv('51', 'TH') + '9104';
  return body + crc16(body).toString(16).toUpperCase().padStart(4, '0');
}
