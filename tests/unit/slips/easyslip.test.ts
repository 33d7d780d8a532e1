import { describe, expect, it } from 'vitest';
import {
  CLOUD_SLIP_ERRORS,
  EASYSLIP_ERRORS,
  apiErrorCard,
  cloudOutcome,
  easyslipOutcome,
  slipMapEasyData,
  slipVerifiedResult,
} from '../../../src/slips/api/easyslip';
import { quotaColour, quotaPercent, slipExpiryText, slipQuotaBar } from '../../../src/slips/api/quota';

describe('mapping verification data', () => {
  const raw = {
    transRef: '016171XYZ',
    date: '2026-06-20T16:02:00+07:00',
    amount: { amount: 1500, local: { amount: 1499 } },
    sender: { account: { name: { th: 'นาย ผู้โอน', en: 'MR SENDER' } } },
    receiver: {
      bank: { nameTh: 'ธนาคารกสิกรไทย', name: 'KBANK', short: 'KBANK' },
      account: { name: { th: 'ร้าน ดีดี', en: 'DEE DEE' }, bank: { account: 'xxx-x-x1234-x' }, proxy: { account: '08x-xxx-5678' } },
    },
  };
  it.each([
    ['EasySlip v2 data with rawSlip', { rawSlip: raw, amountInSlip: 1500, isDuplicate: true },
      { amount: 1500, recvName: 'ร้าน ดีดี', recvBank: 'ธนาคารกสิกรไทย', recvAcc: 'xxx-x-x1234-x', sendName: 'นาย ผู้โอน', ref: '016171XYZ', date: '2026-06-20T16:02:00+07:00', isDuplicate: true }],
    ['slip data itself, English names only', { transRef: 'A1', amount: { amount: 20 }, receiver: { account: { name: { en: 'DEE DEE' } } }, sender: { account: { name: { en: 'MR SENDER' } } } },
      { amount: 20, recvName: 'DEE DEE', recvBank: '', recvAcc: '', sendName: 'MR SENDER', ref: 'A1', date: '', isDuplicate: false }],
    ['local amount, proxy account, plain names, ref1 and dateTime', { amount: { local: { amount: '35.5' } }, receiver: { name: 'ร้าน', bank: { short: 'SCB' }, account: { proxy: { account: '0812345678' } } }, sender: { name: 'ก' }, ref1: 99, dateTime: '20 มิ.ย. 2569' },
      { amount: 35.5, recvName: 'ร้าน', recvBank: 'SCB', recvAcc: '0812345678', sendName: 'ก', ref: '99', date: '20 มิ.ย. 2569', isDuplicate: false }],
    ['amount 0 falls back to the plain amount', { amountInSlip: 0, rawSlip: { amount: '250.00', transactionId: 'T9', transDate: 'x' } },
      { amount: 250, recvName: '', recvBank: '', recvAcc: '', sendName: '', ref: 'T9', date: 'x', isDuplicate: false }],
    ['matched account as the last resort', { rawSlip: {}, matchedAccount: { nameTh: 'ร้านเรา', bank: { nameTh: 'ธ.ออมสิน' } } },
      { amount: 0, recvName: 'ร้านเรา', recvBank: 'ธ.ออมสิน', recvAcc: '', sendName: '', ref: '', date: '', isDuplicate: false }],
    ['not an object', null, { amount: 0, recvName: '', recvBank: '', recvAcc: '', sendName: '', ref: '', date: '', isDuplicate: false }],
    ['amount not numeric', { amount: 'abc' }, { amount: 0, recvName: '', recvBank: '', recvAcc: '', sendName: '', ref: '', date: '', isDuplicate: false }],
  ])('%s', (_shape, data, mapped) => expect(slipMapEasyData(data)).toEqual(mapped));

  it.each([
    ['2026-06-20T16:02:00+07:00', '2026-06-20'],
    ['20 มิ.ย. 2569 - 16:02', '2026-06-20'],
    ['', '2030-01-02'],
    ['เมื่อวาน', '2030-01-02'],
  ])('date %j is dated %s', (date, iso) => {
    const r = slipVerifiedResult({ ...slipMapEasyData({}), date }, '2030-01-02');
    expect(r.datetime_iso).toBe(iso);
  });

  it('builds a verified result with no warnings; a duplicate reply reads as duplicate', () => {
    const r = slipVerifiedResult(slipMapEasyData({ rawSlip: raw, isDuplicate: true }), '2030-01-02');
    expect(r).toMatchObject({ bank: 'ธนาคารกสิกรไทย', bank_key: null, sender_acc: '', amount: 1500, warnings: [], valid: true, status: 'duplicate_slip', verified: true });
    expect(slipVerifiedResult(slipMapEasyData({}), 'x')).toMatchObject({ bank: null, status: 'ok' });
  });
});

describe('error messages', () => {
  it.each(Object.entries(EASYSLIP_ERRORS))('EasySlip %s', (code, message) => {
    expect(easyslipOutcome({ success: false, error: { code, message: 'ignored' } })).toEqual({ message });
  });

  it.each([
    [{ success: false, error: { code: 'NEW_CODE', message: 'service text' } }, 'service text'],
    [{ success: false, error: { code: 'NEW_CODE' } }, 'NEW_CODE'],
    [{ success: true }, 'ตรวจสอบไม่สำเร็จ'],
    [{}, 'ตรวจสอบไม่สำเร็จ'],
  ])('EasySlip reply %j → %s', (reply, message) => expect(easyslipOutcome(reply)).toEqual({ message }));

  it('takes the data of a successful reply', () => {
    expect(easyslipOutcome({ success: true, data: { a: 1 } })).toEqual({ data: { a: 1 } });
    expect(cloudOutcome({ ok: true, data: { a: 1 }, credits: 3 })).toEqual({ data: { a: 1 } });
  });

  it.each<[unknown, string]>([
    ...Object.entries(CLOUD_SLIP_ERRORS).map(([error, message]): [unknown, string] => [{ ok: false, error, esError: 'UNAUTHORIZED' }, message]),
    [{ esError: 'QUOTA_EXCEEDED' }, 'โควตาระบบออโต้หมดแล้ว'],
    [{ ok: false, error: 'easyslip_failed', esError: 'SOMETHING_NEW' }, 'SOMETHING_NEW'],
    [{ ok: false, error: 'bad_request' }, 'bad_request'],
    [{ ok: true }, 'ตรวจสอบไม่สำเร็จ'],
    [null, 'ตรวจสอบไม่สำเร็จ'],
  ])('cloud reply %j → %s', (reply, message) => expect(cloudOutcome(reply)).toEqual({ message }));

  it.each([
    ['อ่าน QR ในรูปไม่ได้ — ลองรูปที่ชัดขึ้น', 'blue'],
    ['bad qr code', 'blue'],
    ['อ่านไม่ออก', 'blue'],
    ['API Key ไม่ถูกต้อง', 'red'],
    ['เชื่อมต่อไม่ได้', 'red'],
  ])('%s gives the %s card', (message, state) => {
    const card = apiErrorCard(message);
    expect(card.state).toBe(state);
    expect(card.title).toBe(state === 'blue' ? 'QR Code บนสลิปไม่ถูกต้อง' : 'ตรวจสอบไม่ผ่าน');
  });
});

describe('quota displays', () => {
  it.each([
    [51, 100, 'green'],
    [50, 100, 'orange'],
    [21, 100, 'orange'],
    [20, 100, 'red'],
    [0, 100, 'red'],
    [150, 100, 'green'],
  ])('%s/%s is %s', (r, m, colour) => {
    expect(quotaColour(quotaPercent(r, m))).toBe(colour);
    expect(slipQuotaBar(r, m)).toContain(`q-${colour}`);
  });

  it('shows the count against the maximum, or only the count left without a maximum', () => {
    expect(slipQuotaBar(30, 100)).toContain('30/100');
    expect(slipQuotaBar(30, 100)).toContain('width:30%');
    const bare = slipQuotaBar(7, 0);
    expect(bare).toContain('เหลือ 7');
    expect(bare).not.toContain('slip-quota-track');
    expect(slipQuotaBar(undefined, 0)).not.toContain('เหลือ');
  });

  it.each([
    ['2026-03-05T10:00:00', '05/03/69'],
    ['2057-12-31T10:00:00', '31/12/0'],
    ['2026-12-31T00:00:00+07:00', '31/12/69'],
    [Date.UTC(2026, 0, 15, 12), '15/01/69'],
    [undefined, '—'],
    ['', '—'],
    ['not a date', '—'],
  ])('expiry %j shows %s', (value, text) => expect(slipExpiryText(value)).toBe(text));
});
