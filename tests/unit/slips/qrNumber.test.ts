import { describe, expect, it } from 'vitest';
import { buildPromptPay, emvcoProxy, slipQrNumber } from '../../../src/slips/accounts/qrNumber';

describe('the number from a payment QR', () => {
  it.each([
    ['phone', buildPromptPay('phone', '0812345678'), '0812345678'],
    ['phone with amount', buildPromptPay('phone', '0898765432', '150.00'), '0898765432'],
    ['national ID', buildPromptPay('id', '1234567890123'), '1234567890123'],
    ['e-wallet', buildPromptPay('ewallet', '004999000123456'), '004999000123456'],
    ['biller', buildPromptPay('biller', '010753600031508', '99.50'), '010753600031508'],
  ])('EMVCo %s fills the proxy', (_kind, payload, number) => {
    expect(payload.startsWith('000201')).toBe(true);
    expect(slipQrNumber(payload)).toBe(number);
  });

  it('falls back to the longest digit run when the check digits are damaged', () => {
    const good = buildPromptPay('phone', '0812345678');
    const bad = good.slice(0, -1) + (good.endsWith('0') ? '1' : '0');
    expect(emvcoProxy(bad)).toBeNull();
    // the tag data's longest run, as a payload that is not EMVCo would give
    expect(slipQrNumber(bad)).toBe('0000006770101110113006681234567853037645802');
  });

  it.each([
    ['a 10-digit run then a 12-digit run', 'id:1234567890 shop 123456789012 x', '123456789012'],
    ['equal runs keep the earlier', 'a 11111111 b 22222222', '11111111'],
    ['runs below 8 digits do not count', 'shop 1234567 ok', 'shop 1234567 ok'],
    ['plain text', 'https://pay.example/abc', 'https://pay.example/abc'],
    ['a truncated EMVCo text', '00020101021129370016A0000006770101', '00020101021129370016'],
  ])('%s', (_why, text, number) => expect(slipQrNumber(text)).toBe(number));
});
