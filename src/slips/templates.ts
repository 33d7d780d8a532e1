// Bank templates of the offline slip reader: how each bank's slip is recognised and
// the labels its fields follow. Supporting a further bank means adding one entry.

export type BankKey = 'scb' | 'kbank' | 'bbl' | 'ktb' | 'bay' | 'ttb' | 'gsb' | 'promptpay';

export interface SlipLabels {
  amount: RegExp;
  sender: RegExp;
  receiver: RegExp;
  /** Second receiver label, for slips whose receiver line is a wallet or top-up text. */
  receiverAlt?: RegExp;
  reference: RegExp;
}

export interface SlipTemplate {
  name: string | null;
  detect: RegExp;
  labels: SlipLabels;
  /** The whole reference of this bank must match it. */
  refFormat?: RegExp;
}

// No `u` flag: with it, case-insensitive matching would also fold the Kelvin sign and
// the long s into Latin letters; these patterns are all in the basic plane anyway.
const ci = (source: string) => new RegExp(source, 'i');
const cs = (source: string) => new RegExp(source);

const KTB_LABELS: SlipLabels = {
  amount: cs('จำนวนเงิน|จำนวน'),
  sender: cs('จาก|ผู้โอน'),
  receiver: cs('ไปยัง|ผู้รับ'),
  reference: cs('รหัสอ้างอิง|อ้างอิง'),
};

/** In detection order: the first whose `detect` matches wins. */
export const SLIP_TEMPLATES: Readonly<Record<BankKey, SlipTemplate>> = {
  scb: {
    name: 'ธ.ไทยพาณิชย์',
    detect: ci('scb|ไทยพาณิชย์|เติมเงินสำเร็จ|น้องพิมพ์'),
    labels: {
      amount: cs('จำนวนเงิน|จำนวน|ยอดเงิน'),
      sender: cs('จาก'),
      receiver: cs('ไปยัง|ผู้รับ|ถึง'),
      receiverAlt: cs('ผู้ให้บริการ|ข้อมูลเพิ่มเติม'),
      reference: cs('รหัสอ้างอิง|เลขที่รายการ|อ้างอิง'),
    },
    refFormat: /^[A-Za-z0-9]{15,30}$/,
  },
  kbank: {
    name: 'ธ.กสิกรไทย',
    detect: ci('kbank|k\\s?plus|กสิกร|k\\+'),
    labels: {
      amount: ci('จำนวน|ยอดเงิน|amount'),
      sender: cs('จาก|ผู้โอน'),
      receiver: cs('ไปยัง|ผู้รับ|ถึง'),
      reference: cs('เลขที่รายการ|รหัสอ้างอิง|อ้างอิง'),
    },
    refFormat: /^[A-Za-z0-9]{10,25}$/,
  },
  bbl: {
    name: 'ธ.กรุงเทพ',
    detect: ci('bualuang|กรุงเทพ|bangkok\\s?bank'),
    labels: {
      amount: cs('จำนวนเงิน|จำนวน'),
      sender: cs('จาก|ผู้โอน'),
      receiver: cs('ไปยัง|ผู้รับ'),
      reference: cs('เลขที่อ้างอิง|รหัสอ้างอิง|อ้างอิง'),
    },
  },
  ktb: { name: 'ธ.กรุงไทย', detect: ci('krungthai|กรุงไทย|next'), labels: KTB_LABELS },
  bay: { name: 'ธ.กรุงศรีอยุธยา', detect: ci('krungsri|กรุงศรี|kma'), labels: KTB_LABELS },
  ttb: { name: 'ธ.ทหารไทยธนชาต', detect: ci('ttb|ทหารไทย|ธนชาต'), labels: KTB_LABELS },
  gsb: { name: 'ธ.ออมสิน', detect: ci('ออมสิน|mymo|gsb'), labels: KTB_LABELS },
  promptpay: {
    name: 'พร้อมเพย์',
    detect: ci('พร้อมเพย์|promptpay'),
    labels: {
      amount: cs('จำนวนเงิน|จำนวน'),
      sender: cs('จาก'),
      receiver: cs('ไปยัง|ผู้รับ'),
      reference: cs('รหัสอ้างอิง|อ้างอิง'),
    },
  },
};

/** Read with when no bank is detected. */
export const GENERIC: SlipTemplate = {
  name: null,
  detect: /(?!)/,
  labels: {
    amount: ci('จำนวนเงิน|จำนวน|ยอดเงิน|amount'),
    sender: ci('จาก|ผู้โอน|from'),
    receiver: ci('ไปยัง|ผู้รับ|ถึง|to'),
    receiverAlt: cs('ผู้ให้บริการ|ข้อมูลเพิ่มเติม'),
    reference: ci('รหัสอ้างอิง|เลขที่รายการ|อ้างอิง|ref'),
  },
};

/** Thai month abbreviations, looked up by exact text, dots included. */
export const TH_MON: Readonly<Record<string, number>> = {
  'ม.ค.': 1,
  'ก.พ.': 2,
  'มี.ค.': 3,
  'เม.ย.': 4,
  'พ.ค.': 5,
  'มิ.ย.': 6,
  'ก.ค.': 7,
  'ส.ค.': 8,
  'ก.ย.': 9,
  'ต.ค.': 10,
  'พ.ย.': 11,
  'ธ.ค.': 12,
};

export function templateOf(bankKey: string | null | undefined): SlipTemplate {
  return bankKey && Object.hasOwn(SLIP_TEMPLATES, bankKey) ? SLIP_TEMPLATES[bankKey as BankKey] : GENERIC;
}
