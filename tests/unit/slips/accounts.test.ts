import { describe, expect, it } from 'vitest';
import {
  acctIcon,
  acctTypeMeta,
  bankLogo,
  maskedNumbersAgree,
  newAccountId,
  slipMatchBank,
  slipNrm,
  SLIP_BANKS,
  type SlipAccount,
} from '../../../src/slips/accounts/accountsModel';
import { BANK_LOGO_KEYS, bankLogoUrl, typeIconUrl } from '../../../src/slips/accounts/bankLogos';

const acct = (over: Partial<SlipAccount>): SlipAccount => ({ id: '1', bank: '', name: '', nameEn: '', acc: '', ...over });

describe('receiver matching', () => {
  it('normalises white space, hyphens, en dashes, dots, brackets and Latin case', () => {
    expect(slipNrm(' A-b\u2013c.(D)\u00a0e\tF ')).toBe('abcdef');
  });

  const somchai = acct({ id: 'a', name: 'สมชาย ใจดี', nameEn: 'Somchai Jaidee', acc: '123-4-56789-0' });
  it.each([
    ['name contained after removing spaces', 'นาย สมชาย ใจดี', '', 'a'],
    ['shorter slip name contained in the account name', 'สมชาย', '', 'a'],
    ['English name in capitals', 'SOMCHAI JAIDEE', '', 'a'],
    ['unmasked number by its last six', 'นาง อื่น', '9999567890', 'a'],
    ['masked number, visible digits in place', 'นาง อื่น', 'xxx-x-x6789-x', 'a'],
    ['masked number in capital X', 'นาง อื่น', 'XXX-X-X6789-X', 'a'],
    ['masked number with a wrong visible digit', 'นาง อื่น', 'xxx-x-x6788-x', null],
    ['masked number with only three visible digits', 'นาง อื่น', 'xxx-x-xx789-x', null],
    ['nothing alike', 'นาง อื่น', '111-1-11111-1', null],
    ['empty receiver', '', '', null],
  ])('%s', (_why, name, account, id) => {
    expect(slipMatchBank(name, account || name, [somchai])?.id ?? null).toBe(id);
  });

  it('takes the first of two matching accounts', () => {
    const list = [acct({ id: 'first', name: 'สมชาย' }), acct({ id: 'second', name: 'สมชาย ใจดี' })];
    expect(slipMatchBank('สมชาย ใจดี', 'สมชาย ใจดี', list)?.id).toBe('first');
  });

  it.each([
    ['xxxxx6789x', '1234567890', true],
    ['1234567890', 'xxxxx6789x', true],
    ['x6789x', '1234567890', true],
    ['xxxxxx5678', '0812345678', true],
    ['xxxxx6789x', '1234567891', true],
    ['xxxxx6780x', '1234567890', false],
    ['xxxxxxx89x', '1234567890', false],
    ['abcx1234', '1234', false],
  ])('masked %s against %s → %s', (a, b, ok) => expect(maskedNumbersAgree(a, b)).toBe(ok));
});

describe('account types and logos', () => {
  it('treats an unknown or missing type as a bank account', () => {
    expect(acctTypeMeta('nope').key).toBe('bank');
    expect(acctTypeMeta(undefined).numLabel).toBe('หมายเลขบัญชี');
    expect(acctTypeMeta('kshop')).toMatchObject({ numLabel: 'เลขร้านค้า KShop', qr: true });
  });

  it('has fifteen banks, each with its own logo; unknown names get the other logo', () => {
    expect(SLIP_BANKS).toHaveLength(15);
    expect(BANK_LOGO_KEYS).toHaveLength(15);
    const logos = new Set(SLIP_BANKS.map(bankLogo));
    expect(logos.size).toBe(15);
    expect(bankLogo('ธ.ทหารไทยธนชาต')).toBe(bankLogo('อื่นๆ'));
    expect(bankLogo('พร้อมเพย์')).toBe(bankLogoUrl('other'));
    expect(bankLogo('ธ.กสิกรไทย')).toMatch(/^data:image\/svg\+xml/);
  });

  it('shows a bank account by its bank and other types by their picture', () => {
    expect(acctIcon({ bank: 'ธ.ไทยพาณิชย์' })).toBe(bankLogo('ธ.ไทยพาณิชย์'));
    expect(acctIcon({ type: 'truemoney', bank: 'ธ.ไทยพาณิชย์' })).toBe(typeIconUrl('TRUEMONEYWALLET'));
  });

  it('makes ids of the creation time and a number below 1000', () => {
    expect(newAccountId(1700000000000, () => 0.4567)).toBe('1700000000000456');
    expect(newAccountId(5, () => 0.9999)).toBe('5999');
  });
});
