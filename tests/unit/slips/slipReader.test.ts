import { describe, expect, it } from 'vitest';
import {
  cleanName,
  detectBank,
  extractFields,
  nameAfter,
  normRef,
  readSlip,
  thaiDateToISO,
  validate,
  type SlipFields,
} from '../../../src/slips/slipReader';
import { parseSlip, withSlipQr } from '../../../src/slips/slipEngine';
import { SLIP_TEMPLATES } from '../../../src/slips/templates';

const SCB_SLIP = [
  'SCB โอนเงินสำเร็จ',
  '20 มิ.ย. 2569 - 16:02',
  'จาก นาย สมชาย ใจดี',
  '123-4-56789-0',
  'ไปยัง นางสาว สมหญิง รักดี',
  'xxx-x-x5678-x 987-6-54321-0',
  'จำนวนเงิน',
  '1,234.50',
  'ค่าธรรมเนียม 0.00',
  'รหัสอ้างอิง: 2026062016020123ABC',
].join('\n');

describe('bank detection', () => {
  it.each([
    ['K PLUS ... SCB', 'scb'],
    ['โอนเงินด้วย K+ สำเร็จ', 'kbank'],
    ['kplus', 'kbank'],
    ['Bangkok Bank', 'bbl'],
    ['Krungthai NEXT', 'ktb'],
    ['กรุงศรี', 'bay'],
    ['ttb touch', 'ttb'],
    ['MyMo', 'gsb'],
    ['PromptPay', 'promptpay'],
    ['ธนาคารอื่น', null],
  ])('%s → %s', (text, key) => expect(detectBank(text)).toBe(key));

  it('lists the banks in detection order', () =>
    expect(Object.keys(SLIP_TEMPLATES)).toEqual(['scb', 'kbank', 'bbl', 'ktb', 'bay', 'ttb', 'gsb', 'promptpay']));
});

describe('names', () => {
  it.each([
    ['uw สมชาย ใจดี', 'นาย สมชาย ใจดี'],
    ['UN สมชาย', 'นาย สมชาย'],
    ['สมชาย uw', 'สมชาย นาย'],
    ['uwสมชาย', 'สมชาย'],
    ['นพ สมชาย', 'นาย สมชาย'],
    ['นาย สมชาย2 ใจดี ABC', 'นาย สมชาย ใจดี'],
    ['  น.ส.\u00a0สมหญิง\tรักดี  ', 'น.ส. สมหญิง รักดี'],
    ['ก'.repeat(45), 'ก'.repeat(40)],
    ['1234 5678', ''],
  ])('cleanName(%j) = %j', (raw, clean) => expect(cleanName(raw)).toBe(clean));

  const label = /จาก/;
  it.each([
    ['จาก สมชาย ใจดี\nอื่น', 'สมชาย ใจดี'],
    ['จาก\nสมชาย ใจดี', 'สมชาย ใจดี'],
    ['จาก\nกข\nสมชาย ใจดี', 'สมชาย ใจดี'],
    ['จาก\n12\nab\nสมชาย ใจดี', ''],
    ['จาก\n\nกข', ''],
    ['ไม่มีป้าย', ''],
    ['จาก\n1\n2\nจาก สมชาย ใจดี', ''],
  ])('nameAfter(%j) = %j', (text, name) => expect(nameAfter(text, label)).toBe(name));
});

describe('fields', () => {
  const amountOf = (text: string, bank: string | null = null) => extractFields(text, bank).amount;
  it.each([
    ['จำนวนเงิน 1,234.50', 1234.5],
    ['จำนวนเงิน 1234.50', 1234.5],
    ['จำนวนเงิน 1,234.5', 0],
    ['จำนวนเงิน 12.345', 0],
    ['10.00 จำนวนเงิน 16.02 500.00', 16.02],
    ['ค่าธรรมเนียม 5.00 ยอด 900.00 และ 75.25', 900],
    ['500.00 จำนวนเงิน ไม่มีตัวเลข', 500],
    ['200.00 และ 200.00 กับ 20.00', 200],
    ['ไม่มียอด', 0],
  ])('amount of %j is %s', (text, amount) => expect(amountOf(text)).toBe(amount));

  it.each([
    ['20 มิ.ย. 2569 - 16:02', '2026-06-20'],
    ['1 ม.ค. 2026', '2026-01-01'],
    ['05ธ.ค.2568', '2025-12-05'],
    ['20 มี.ย. 2569', ''],
    ['20 มิ.ย. 69', ''],
    ['ไม่มีวันที่', ''],
  ])('thaiDateToISO(%j) = %j', (text, iso) => expect(thaiDateToISO(text)).toBe(iso));

  it.each([
    ['20 มิ.ย. 2569 - 16:02', '20 มิ.ย. 2569 - 16:02', '2026-06-20'],
    ['วันที่ 3  ก.ย.   2026 – 9.05 น.', '3 ก.ย. 2026 – 9.05', '2026-09-03'],
    ['20 มิ.ย. 69 - 16:02', '', ''],
    ['20 มิ.ย. 2569', '', ''],
    ['20 มี.ย. 2569 - 16:02', '20 มี.ย. 2569 - 16:02', ''],
  ])('date-time in %j', (text, datetime, iso) => {
    const f = extractFields(text, null);
    expect([f.datetime, f.datetime_iso]).toEqual([datetime, iso]);
  });

  it.each([
    ['รหัสอ้างอิง: ABC123', 'scb', 'ABC123'],
    ['รหัสอ้างอิง\n  ABC123XYZ', 'scb', 'ABC123XYZ'],
    ['รหัสอ้างอิง ABC12', 'scb', ''],
    ['เลขที่รายการ: ' + 'A'.repeat(45), 'kbank', 'A'.repeat(40)],
    ['Ref: abc12345', null, 'abc12345'],
    ['REF abc12345', null, 'abc12345'],
    ['อ้างอิง - ABC12345', 'bbl', ''],
  ])('reference in %j (%s) = %j', (text, bank, ref) => expect(extractFields(text, bank).reference).toBe(ref));

  it('reads accounts within the window after the label, masks kept', () => {
    const f = extractFields(SCB_SLIP, 'scb');
    expect([f.sender_acc, f.receiver_acc]).toEqual(['123-4-56789-0', '987-6-54321-0']);
    expect(extractFields('จาก ' + 'ก'.repeat(126) + ' 12345678', null).sender_acc).toBe('');
    expect(extractFields('จาก สมชาย 123-4-56789-0', null).sender_acc).toBe('123-4-56789-0');
  });

  it('takes the service provider as receiver on an scb top-up slip', () => {
    const text = 'SCB\nไปยัง\nพร้อมเพย์ วอลเล็ท\nผู้ให้บริการ ทรูมันนี่\nจำนวนเงิน 100.00';
    expect(extractFields(text, 'scb').receiver_name).toBe('ทรูมันนี่');
    expect(extractFields(text, 'ktb').receiver_name).toBe('พร้อมเพย์ วอลเล็ท');
    expect(extractFields('ไปยัง บัญชี ออมทรัพย์', 'scb').receiver_name).toBe('บัญชี ออมทรัพย์');
  });
});

describe('validation', () => {
  const base: SlipFields = {
    sender_name: 'สมชาย',
    receiver_name: 'สมหญิง',
    sender_acc: '',
    receiver_acc: '',
    amount: 100,
    datetime: '20 มิ.ย. 2569 - 16:02',
    datetime_iso: '2026-06-20',
    reference: 'A'.repeat(20),
  };
  it.each([
    [{}, 'scb', []],
    [{ amount: 0, datetime_iso: '' }, null, ['amount', 'datetime']],
    [{ reference: 'ABCDEF123456' }, 'scb', ['reference']],
    [{ reference: 'ABCDEF123456' }, 'bbl', []],
    [{ reference: 'AB-123' }, null, []],
    [{ reference: '' }, 'scb', []],
    [{ sender_name: '. .', receiver_name: '12 3' }, null, ['sender_name', 'receiver_name']],
  ])('%j with %s warns %j', (change, bank, warnings) =>
    expect(validate({ ...base, ...change }, bank)).toEqual(warnings));
});

describe('whole reading', () => {
  it('reads an scb slip into the result in its member order', () => {
    const r = readSlip(SCB_SLIP);
    expect(Object.keys(r)).toEqual([
      'bank', 'bank_key', 'sender_name', 'receiver_name', 'sender_acc', 'receiver_acc', 'amount',
      'datetime', 'datetime_iso', 'reference', 'warnings', 'valid', 'status',
    ]);
    expect(r).toMatchObject({
      bank: 'ธ.ไทยพาณิชย์',
      bank_key: 'scb',
      sender_name: 'นาย สมชาย ใจดี',
      receiver_name: 'นางสาว สมหญิง รักดี',
      amount: 1234.5,
      datetime_iso: '2026-06-20',
      reference: '2026062016020123ABC',
      warnings: [],
      valid: true,
      status: 'ok',
    });
  });

  it('finds nothing in an empty text', () =>
    expect(readSlip('')).toMatchObject({ bank: null, amount: 0, warnings: ['amount', 'datetime'], valid: false, status: 'ok' }));

  it('marks a booked reference as duplicate, and a failing database as not', async () => {
    const booked = new Set([normRef('2026062016020123ABC')]);
    expect((await parseSlip(SCB_SLIP, async (ref) => booked.has(normRef(ref)))).status).toBe('duplicate_slip');
    expect((await parseSlip(SCB_SLIP, () => Promise.reject(new Error('closed')))).status).toBe('ok');
    expect((await parseSlip('no ref 1.00', async () => true)).status).toBe('ok');
  });

  it('normalises references so O/0 and I/L/1 compare equal', () => {
    expect(normRef('Ab-oil 123')).toBe('AB011123');
    expect(normRef('0161ABCO')).toBe(normRef('0161ABC0'));
  });

  it('takes the QR reference and guards both references', async () => {
    const seen: string[][] = [];
    const r = await withSlipQr(readSlip(SCB_SLIP), { bankCode: '014', reference: '2026062016020123ABD' }, async (...refs) => {
      seen.push(refs);
      return false;
    });
    expect(r).toMatchObject({ reference: '2026062016020123ABD', qr_reference: '2026062016020123ABD', ocr_reference: '2026062016020123ABC' });
    expect(seen).toEqual([['2026062016020123ABD', '2026062016020123ABC']]);
    expect(await withSlipQr(readSlip(SCB_SLIP), null)).toEqual(readSlip(SCB_SLIP));
  });
});
