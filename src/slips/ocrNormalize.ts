// Repairs what text recognition typically gets wrong in Thai slip text before the reader
// sees it: sara am written as nikhahit + sara aa, marks in the wrong order, doubled
// vowels, invisible characters, spaces inside words, misread month abbreviations.
import { TH_MON } from './templates';

const NIKHAHIT = '\u0E4D';
const SARA_AA = '\u0E32';
const SARA_AM = '\u0E33';
const TONES = '\u0E48-\u0E4B';
// Marks written above or below a letter, and the vowels that only follow one: none of
// them can begin a word, so a space in front of them is the recognizer's.
const FOLLOWERS = '\u0E30-\u0E3A\u0E45\u0E47-\u0E4E';
const LEADING_VOWELS = '\u0E40-\u0E44';

function fixSaraAm(s: string): string {
  return s
    .replace(new RegExp(`${NIKHAHIT}\\s*([${TONES}])\\s*${SARA_AA}`, 'g'), `$1${SARA_AM}`)
    .replace(new RegExp(`([${TONES}])\\s*${NIKHAHIT}\\s*${SARA_AA}`, 'g'), `$1${SARA_AM}`)
    .replace(new RegExp(`${NIKHAHIT}\\s*${SARA_AA}`, 'g'), SARA_AM)
    .replace(new RegExp(`${SARA_AA}${NIKHAHIT}`, 'g'), SARA_AM);
}

function fixSpacing(s: string): string {
  return s
    .replace(new RegExp(`(?<=[\\u0E01-\\u0E4E])[ \\t\\u00A0]+(?=[${FOLLOWERS}])`, 'g'), '')
    .replace(new RegExp(`([${LEADING_VOWELS}])[ \\t\\u00A0]+(?=[\\u0E01-\\u0E2E])`, 'g'), '$1');
}

// Thai letters the recognizer mistakes for one another cost half a change.
// The Thai digit three is the letter ต without its tail.
const LOOK_ALIKE = ['ิีึื', 'ัี', 'ุู', 'คดตฅ', 'ต๓', 'ยบป', 'พฟผฝ', 'กถภ', 'มน', 'ชซ', 'วจ', 'สศษ', 'ไโใ', 'อฮ'];
// Latin letters it gives for the Thai letters of month abbreviations cost a quarter.
// Where one stands for two letters (w for พ or ย), a token that fits two months
// equally well is left as it is.
const LATIN_LOOK_ALIKE: Record<string, string> = {
  n: 'กค', a: 'คต', A: 'คก', w: 'พย', W: 'พย', g: 'ย', v: 'ย', u: 'บน', U: 'บน', m: 'ม', M: 'ม', s: 'สธ', S: 'สธ', o: 'อ', e: 'ศ',
};

function substitutionCost(read: string, month: string): number {
  if (read === month) return 0;
  if (LATIN_LOOK_ALIKE[read]?.includes(month)) return 0.25;
  return LOOK_ALIKE.some((g) => g.includes(read) && g.includes(month)) ? 0.5 : 1;
}

function distance(a: string, b: string): number {
  const x = Array.from(a);
  const y = Array.from(b);
  let prev = Array.from({ length: y.length + 1 }, (_, j) => j);
  for (let i = 1; i <= x.length; i++) {
    const cur = [i];
    for (let j = 1; j <= y.length; j++)
      cur[j] = Math.min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + substitutionCost(x[i - 1], y[j - 1]));
    prev = cur;
  }
  return prev[y.length];
}

/** The month abbreviation a misread token stands for, when one is clearly nearest. */
export function nearestMonth(token: string): string | null {
  if (Object.hasOwn(TH_MON, token)) return token;
  const ranked = Object.keys(TH_MON)
    .map((m) => ({ m, d: distance(token, m) }))
    .sort((p, q) => p.d - q.d);
  const [best, second] = ranked;
  return best.d <= 2 && best.d < second.d ? best.m : null;
}

function fixMonths(s: string): string {
  // A day, a month token (spaces inside it are the recognizer's) and a four-digit year.
  return s.replace(
    /(\d{1,2})([ \t]*)([ก-๙A-Za-z.](?:[ก-๙A-Za-z. ]{0,8}[ก-๙A-Za-z.])?)([ \t]*)(\d{4})/g,
    (all, day: string, s1: string, token: string, s2: string, year: string) => {
      const compact = token.replace(/ /g, '');
      if (!/\./.test(compact) || /[A-Za-z]/.test(compact.replace(/[nNaAwWgvuUmMsSoe]/g, ''))) return all;
      const month = nearestMonth(compact);
      return month ? `${day}${s1 || ' '}${month}${s2 || ' '}${year}` : all;
    },
  );
}

// The words printed on every slip: the bank names the templates detect and the labels
// the fields follow. A longer Thai word one change away from one of them is that word.
const SLIP_WORDS = [
  'ไทยพาณิชย์', 'กสิกรไทย', 'กรุงเทพ', 'กรุงไทย', 'กรุงศรี', 'ทหารไทย', 'ธนชาต', 'ออมสิน', 'พร้อมเพย์',
  'จำนวนเงิน', 'ยอดเงิน', 'ผู้โอน', 'ไปยัง', 'ผู้รับ', 'รหัสอ้างอิง', 'เลขที่รายการ', 'เลขที่อ้างอิง', 'อ้างอิง',
  'ผู้ให้บริการ', 'ข้อมูลเพิ่มเติม', 'โอนเงินสำเร็จ', 'เติมเงินสำเร็จ',
];
const MIN_WORD = 5;

function fixSlipWords(s: string): string {
  return s.replace(/[\u0E01-\u0E4E]+/g, (word) => {
    if (Array.from(word).length < MIN_WORD || SLIP_WORDS.includes(word)) return word;
    let best: string | null = null;
    let bestD = Infinity;
    let tie = false;
    for (const w of SLIP_WORDS) {
      const d = distance(word, w);
      if (d < bestD) [best, bestD, tie] = [w, d, false];
      else if (d === bestD) tie = true;
    }
    return best && bestD <= 1 && !tie ? best : word;
  });
}

// A reference has no spaces; the recognizer splits it where letters are wide.
function joinReferences(s: string): string {
  return s.replace(/(รหัสอ้างอิง|เลขที่รายการ|อ้างอิง|ref)([:\s]*)([A-Za-z0-9]+(?: [A-Za-z0-9]+)+)[ \t]*$/gim,
    (_all, label: string, gap: string, ref: string) => `${label}${gap}${ref.replace(/ /g, '')}`);
}

export function normaliseOcrText(text: string): string {
  let s = text.replace(/[\u200B-\u200D\u2060\uFEFF]/g, '');
  // Wide gaps between a label and its value in column layouts are layout, not text.
  s = s.replace(/[ \t\u00A0]{2,}/g, ' ');
  // Empty lines are the recognizer's paragraph breaks: without them a value stays on
  // one of the two lines after its label.
  s = s.replace(/\n[ \t\u00A0]*(?=\n)/g, '');
  s = s.replace(/\u0E40\u0E40/g, '\u0E41');
  // A vowel above or below a letter is written before its tone mark (or thanthakhat).
  s = s.replace(/([\u0E48-\u0E4C])([\u0E31\u0E34-\u0E3A])/g, '$2$1');
  // A tone mark belongs before nikhahit.
  s = s.replace(new RegExp(`${NIKHAHIT}([${TONES}])`, 'g'), `$1${NIKHAHIT}`);
  s = fixSaraAm(s);
  // The same mark twice over one letter.
  s = s.replace(new RegExp(`([${FOLLOWERS}])\\1+`, 'g'), '$1');
  s = fixSpacing(s);
  s = fixSlipWords(s);
  s = fixMonths(s);
  // "2,.561.53": a stray dot after a thousands comma.
  s = s.replace(/(\d),[.\s](?=\d{3}\.\d{2})/g, '$1,');
  // "1.749.90": a dot read for the thousands comma.
  s = s.replace(/(?<![\d.,])(\d{1,3})\.(?=\d{3}\.\d{2}(?!\d))/g, '$1,');
  s = joinReferences(s);
  return s;
}
