// The shop's receiving accounts: the account types, the bank list, the stored list
// and the matching of a slip's receiver against it. No page markup here.
import { KEYS } from '../../shell/keys';
import { load, save } from '../../shell/store';
import { bankLogoUrl, typeIconUrl } from './bankLogos';

export type AcctTypeKey = 'bank' | 'promptpay' | 'kshop' | 'maemanee' | 'truemoney';

export interface AcctTypeMeta {
  key: AcctTypeKey;
  name: string;
  /** picture key of the type (drawn by bankLogos) */
  pic: string;
  numLabel: string;
  numPlaceholder: string;
  qr: boolean;
}

export const SLIP_ACCT_TYPES: readonly AcctTypeMeta[] = [
  { key: 'bank', name: 'ธนาคาร', pic: 'placeholder', numLabel: 'หมายเลขบัญชี', numPlaceholder: 'เช่น xxx-x-x1234-x', qr: false },
  { key: 'promptpay', name: 'พร้อมเพย์', pic: 'PROMPTPAY', numLabel: 'เบอร์ / เลขบัตรพร้อมเพย์', numPlaceholder: 'เช่น 0812345678', qr: false },
  { key: 'kshop', name: 'Kshop', pic: 'KSHOP', numLabel: 'เลขร้านค้า KShop', numPlaceholder: 'เลขร้านค้า', qr: true },
  { key: 'maemanee', name: 'แม่มณี', pic: 'MAEMANEE', numLabel: 'เลขร้านค้าแม่มณี', numPlaceholder: 'เลขร้านค้า', qr: true },
  { key: 'truemoney', name: 'ทรูมันนี่', pic: 'TRUEMONEYWALLET', numLabel: 'เบอร์โทรทรูมันนี่', numPlaceholder: 'เช่น 0812345678', qr: false },
];

/** Display names of the bank list, in display order, with their logo keys. */
export const BANK_SLUG: Readonly<Record<string, string>> = {
  'ธ.กสิกรไทย': 'kbank',
  'ธ.ไทยพาณิชย์': 'scb',
  'ธ.กรุงเทพ': 'bbl',
  'ธ.กรุงไทย': 'ktb',
  'ธ.กรุงศรีอยุธยา': 'bay',
  'ธ.ทหารไทยธนชาต (ttb)': 'ttb',
  'ธ.ออมสิน': 'gsb',
  'ธ.ธ.ก.ส.': 'baac',
  'ธ.เกียรตินาคินภัทร': 'kkp',
  'ธ.ซีไอเอ็มบี ไทย': 'cimb',
  'ธ.ยูโอบี': 'uob',
  'ธ.แลนด์ แอนด์ เฮ้าส์': 'lhb',
  'พร้อมเพย์ (PromptPay)': 'promptpay',
  'TrueMoney Wallet': 'truemoney',
  'อื่นๆ': 'other',
};

export const SLIP_BANKS: readonly string[] = Object.keys(BANK_SLUG);

export interface SlipAccount {
  id: string;
  type?: string;
  bank: string;
  name: string;
  nameEn: string;
  acc: string;
}

const isAccountList = (v: unknown) => Array.isArray(v);

/** The receiving accounts, read afresh; empty when absent. Unusable entries are skipped. */
export function slipBanksGet(): SlipAccount[] {
  const list = load<unknown[]>(KEYS.slipBanks, [], isAccountList);
  return list.filter((a): a is SlipAccount => !!a && typeof a === 'object' && !Array.isArray(a));
}

export function slipBanksPut(list: readonly SlipAccount[]): boolean {
  return save(KEYS.slipBanks, list);
}

/** Creation time in milliseconds followed directly by a random 0–999. */
export function newAccountId(now = Date.now(), rand = Math.random): string {
  return String(now) + String(Math.floor(rand() * 1000));
}

export function acctTypeMeta(type: string | undefined): AcctTypeMeta {
  return SLIP_ACCT_TYPES.find((t) => t.key === type) ?? SLIP_ACCT_TYPES[0];
}

/** The logo of a bank display name; names not in the list get the `other` logo. */
export function bankLogo(name: string): string {
  return bankLogoUrl(Object.hasOwn(BANK_SLUG, name) ? BANK_SLUG[name] : 'other');
}

export function acctIcon(acct: Pick<SlipAccount, 'type' | 'bank'>): string {
  const meta = acctTypeMeta(acct.type);
  return meta.key === 'bank' ? bankLogo(acct.bank ?? '') : typeIconUrl(meta.pic);
}

/** Normalised for matching: no white space, hyphens, en dashes, dots or round brackets; Latin lower case. */
export function slipNrm(text: unknown): string {
  return String(text ?? '')
    .replace(/[\s\-\u2013.()]/g, '')
    .replace(/[A-Z]/g, (c) => c.toLowerCase());
}

const contains = (a: string, b: string) => !!a && !!b && (a.includes(b) || b.includes(a));

/** Only digits and the mask letter x, with at least one x. */
const isMasked = (n: string) => /^[0-9x]+$/.test(n) && n.includes('x');

/**
 * A masked number (x for hidden digits, as slips print them) against another number:
 * aligned from the right, every position where both show a digit must agree, and at
 * least four such digits must.
 */
export function maskedNumbersAgree(a: string, b: string): boolean {
  if (!/^[0-9x]+$/.test(a) || !/^[0-9x]+$/.test(b)) return false;
  let agreeing = 0;
  for (let i = 1; i <= Math.min(a.length, b.length); i++) {
    const ca = a[a.length - i];
    const cb = b[b.length - i];
    if (ca === 'x' || cb === 'x') continue;
    if (ca !== cb) return false;
    agreeing++;
  }
  return agreeing >= 4;
}

/** The unmasked rule: either contains the other's last six characters. */
function lastSixAgree(acc: string, ra: string): boolean {
  return ra.includes(acc.slice(-6)) || acc.includes(ra.slice(-6));
}

export function numbersMatch(acc: string, ra: string): boolean {
  if (!acc || !ra) return false;
  if (isMasked(acc) || isMasked(ra)) return maskedNumbersAgree(acc, ra);
  return lastSixAgree(acc, ra);
}

/**
 * The first receiving account the slip's receiver is: by name (Thai or English, either
 * containing the other) or by number. `receiverAcc` is the slip's receiver account,
 * or its receiver name when the slip shows no account.
 */
export function slipMatchBank(
  receiverName: string,
  receiverAcc: string,
  accounts: readonly SlipAccount[] = slipBanksGet(),
): SlipAccount | null {
  const rn = slipNrm(receiverName);
  const ra = slipNrm(receiverAcc);
  for (const a of accounts) {
    if (contains(slipNrm(a.name), rn) || contains(slipNrm(a.nameEn), rn) || numbersMatch(slipNrm(a.acc), ra)) return a;
  }
  return null;
}
