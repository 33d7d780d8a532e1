import { describe, expect, it } from 'vitest';
import { buildSlipQr, crc16, parseSlipQr } from '../../../src/slips/slipQr';

const VALID = buildSlipQr('014', '2026062016020123ABC');

describe('slip mini-QR', () => {
  it('checks with the standard CRC-16/CCITT-FALSE', () => expect(crc16('123456789')).toBe(0x29b1));

  it('reads the sending bank and the reference of a valid payload', () => {
    expect(VALID).toMatch(/^00400006000001010301402192026062016020123ABC5102TH9104[0-9A-F]{4}$/);
    expect(parseSlipQr(VALID)).toEqual({ ok: true, qr: { bankCode: '014', reference: '2026062016020123ABC' } });
    expect(parseSlipQr(VALID.slice(0, -4) + VALID.slice(-4).toLowerCase()).ok).toBe(true);
  });

  const flipped = (s: string, at: number) => s.slice(0, at) + (s[at] === '1' ? '2' : '1') + s.slice(at + 1);
  it.each([
    ['one digit of the reference changed', flipped(VALID, 30), 'bad_crc'],
    ['the CRC changed', VALID.slice(0, -1) + (VALID.endsWith('0') ? '1' : '0'), 'bad_crc'],
    ['a CRC that is not hex', VALID.slice(0, -4) + 'ZZZZ', 'bad_crc'],
    ['cut in the CRC', VALID.slice(0, -2), 'truncated'],
    ['cut inside the reference', VALID.slice(0, 30), 'truncated'],
    ['cut in a tag', VALID.slice(0, 1), 'truncated'],
    ['empty', '', 'truncated'],
    ['a URL', 'https://example.com/x', 'truncated'],
    ['a payment QR without tag 00', '5102TH9104' + crc16('5102TH9104').toString(16).toUpperCase().padStart(4, '0'), 'not_slip'],
  ])('%s is refused', (_what, payload, error) => expect(parseSlipQr(payload)).toEqual({ ok: false, error }));

  it('refuses a payload with another API id or country', () => {
    const other = (s: string) => {
      const body = s.slice(0, -4);
      return body + crc16(body).toString(16).toUpperCase().padStart(4, '0');
    };
    expect(parseSlipQr(other(VALID.replace('000001', '000002')))).toEqual({ ok: false, error: 'not_slip' });
    expect(parseSlipQr(other(VALID.replace('5102TH', '5102LA')))).toEqual({ ok: false, error: 'not_slip' });
  });
});
