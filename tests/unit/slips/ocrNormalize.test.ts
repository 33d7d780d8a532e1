import { describe, expect, it } from 'vitest';
import { nearestMonth, normaliseOcrText } from '../../../src/slips/ocrNormalize';

// Each row: what the engine gave for a slip line, and the text the reader should get.
describe('normalising recognised slip text', () => {
  it.each([
    ['sara am as nikhahit + sara aa', 'จํานวนเงิน 1,234.50', 'จำนวนเงิน 1,234.50'],
    ['sara am with a tone mark after nikhahit', 'น.ส. อํ่านาจ', 'น.ส. อ่ำนาจ'],
    ['tone mark before nikhahit + sara aa', 'ค่ํา', 'ค่ำ'],
    ['nikhahit and sara aa in the wrong order', 'สาํราญ', 'สำราญ'],
    ['a tone mark before the vowel above', 'ม\u0E48\u0E31นคง', 'ม\u0E31\u0E48นคง'],
    ['a tone mark before the vowel below', 'ป\u0E48\u0E39', 'ป\u0E39\u0E48'],
    ['thanthakhat before the vowel above', 'ท\u0E4C\u0E34', 'ท\u0E34\u0E4C'],
    ['two sara e for sara ae', 'เเสงอรุณ', 'แสงอรุณ'],
    ['zero-width characters', 'จำ\u200bนวน\u200dเงิน\ufeff', 'จำนวนเงิน'],
    ['a space before a vowel mark', 'ไปยัง สมชาย ใจด ี', 'ไปยัง สมชาย ใจดี'],
    ['a space after a leading vowel', 'โอนเงินสำเร็จ เ งิน', 'โอนเงินสำเร็จ เงิน'],
    ['the same mark twice', 'ชำนาญ ศรีีสุข', 'ชำนาญ ศรีสุข'],
    ['sara i read as sara ii in June', '20 มี.ย. 2569 - 16:02', '20 มิ.ย. 2569 - 16:02'],
    ['sara u read as a dot in September', '3 กุย. 2568 - 09:15', '3 ก.ย. 2568 - 09:15'],
    ['a month in Latin look-alikes', '28 na. 2569 - 04:14', '28 ก.ค. 2569 - 04:14'],
    ['another in Latin look-alikes', '18 w.g. 2026 - 11:26', '18 พ.ย. 2026 - 11:26'],
    ['a space inside the month', '5 พ. ค. 2569 - 20:29', '5 พ.ค. 2569 - 20:29'],
    ['ค read as A', '14 W.A. 2026 - 09:32', '14 พ.ค. 2026 - 09:32'],
    ['ก and ค both read as A', '9 A.A. 2025 - 17:15', '9 ก.ค. 2025 - 17:15'],
    ['ต.ค. in Latin without its first dot', '13 aa. 2569 - 17:58', '13 ต.ค. 2569 - 17:58'],
    ['a Thai digit inside the month', '21 ต๓.ค. 2569 - 10:00', '21 ต.ค. 2569 - 10:00'],
    ['a misread mark inside the month', '14 ก.ุย. 2569 - 13:17', '14 ก.ย. 2569 - 13:17'],
    ['a dot for the thousands comma', 'จำนวนเงิน 1.749.90 บาท', 'จำนวนเงิน 1,749.90 บาท'],
    ['a dot after the thousands comma', 'จํานวนเงิน 2,.561.53 บาท', 'จำนวนเงิน 2,561.53 บาท'],
    ['a bank name with a look-alike vowel', '568 โทยพาณิชย์', '568 ไทยพาณิชย์'],
    ['a bank name missing a mark', '[ทแห๐ออมสน', '[ทแห๐ออมสิน'],
    ['a label with a letter added', 'รหัสอฮ้างอิง: ABC123456', 'รหัสอ้างอิง: ABC123456'],
    ['wide gaps between a label and its value', 'ไปยัง                นางสาว กิตติ ใจดี', 'ไปยัง นางสาว กิตติ ใจดี'],
    ['a tab and no-break spaces in a gap', 'จาก\t\u00A0 นาย มานะ', 'จาก นาย มานะ'],
    ['empty lines between a label and its value', 'จาก\n\n \nนาย มานะ\n\nxxx-x-x1234-x', 'จาก\nนาย มานะ\nxxx-x-x1234-x'],
    ['the Thai digit three for ต in October', '21 ๓.ค. 2569 - 04:47', '21 ต.ค. 2569 - 04:47'],
    ['a reference split by a space', 'รหัสอ้างอิง: 2026121 4VSCU614U', 'รหัสอ้างอิง: 20261214VSCU614U'],
  ])('%s', (_what, raw, clean) => expect(normaliseOcrText(raw)).toBe(clean));

  it.each([
    ['a correct date', '14 ธ.ค. 2569 - 17:19'],
    ['a name with spaces between words', 'จาก นาย มานะ พิทักษ์'],
    ['a name that looks a little like a bank', 'ไปยัง นางสาว กรุงทอง ไทยดี'],
    ['a short word', 'จาด นาย มานะ'],
    ['an amount', '1,855.74 บาท'],
    ['a time with a dot beside an amount', '16.02 100.00'],
    ['a version-like number', '1.2.345.67'],
    ['a month too far from any', '20 ฮ.ฮ.ฮ. 2569'],
    ['a month that fits two equally (w for พ or ย)', '4 nw. 2025 - 21:40'],
    ['a line that is no reference', 'Mobile Banking 2 3'],
  ])('leaves %s alone', (_what, text) => expect(normaliseOcrText(text)).toBe(text));

  it.each([
    ['มิ.ย.', 'มิ.ย.'],
    ['มี.ย.', 'มิ.ย.'],
    ['มิย.', 'มิ.ย.'],
    ['ธ.ศ.', 'ธ.ค.'],
    ['ก.', null],
  ])('nearest month of %s is %s', (token, month) => expect(nearestMonth(token)).toBe(month));
});
