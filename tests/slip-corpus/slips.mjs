// The synthetic slip corpus: 40 transfer slips with known text, eight banks and a
// generic one, in several layouts and fonts. Deterministic: the same seed gives the
// same slips. Used by generate.mjs (pictures) and the accuracy measurement.

const MONTHS = ['ม.ค.', 'ก.พ.', 'มี.ค.', 'เม.ย.', 'พ.ค.', 'มิ.ย.', 'ก.ค.', 'ส.ค.', 'ก.ย.', 'ต.ค.', 'พ.ย.', 'ธ.ค.'];
const TITLES = ['นาย', 'นาง', 'นางสาว', 'น.ส.'];
const FIRST = ['สมชาย', 'สมหญิง', 'วิชัย', 'กัญญา', 'ประเสริฐ', 'จันทร์เพ็ญ', 'ธนพล', 'สุภาพร', 'อำนาจ', 'นำโชค', 'ศรีสุดา', 'ชำนาญ', 'พรทิพย์', 'กิตติ', 'มานะ', 'รัตนา'];
const LAST = ['ใจดี', 'รักไทย', 'ศรีสุข', 'มั่นคง', 'ทองคำ', 'แสงอรุณ', 'บุญมา', 'สำราญ', 'เจริญผล', 'วงศ์ใหญ่', 'คำแก้ว', 'พิทักษ์'];
const SHOPS = ['ร้านนำโชค', 'ร้านหวยดี', 'ร้านรวยทรัพย์'];

export const BANKS = [
  { key: 'scb', band: 'SCB ไทยพาณิชย์', colour: '#4e2a84', code: '014', refLen: 20 },
  { key: 'kbank', band: 'K PLUS กสิกรไทย', colour: '#138f2d', code: '004', refLen: 18 },
  { key: 'bbl', band: 'Bualuang mBanking', colour: '#1e4598', code: '002', refLen: 12 },
  { key: 'ktb', band: 'Krungthai NEXT', colour: '#1ba5e1', code: '006', refLen: 16 },
  { key: 'bay', band: 'Krungsri กรุงศรี', colour: '#6d6e71', code: '025', refLen: 14, fg: '#fec43b' },
  { key: 'ttb', band: 'ttb touch', colour: '#0050f0', code: '011', refLen: 15 },
  { key: 'gsb', band: 'MyMo ออมสิน', colour: '#eb198d', code: '030', refLen: 16 },
  { key: 'promptpay', band: 'PromptPay พร้อมเพย์', colour: '#113566', code: '000', refLen: 14 },
  { key: null, band: 'Mobile Banking', colour: '#333333', code: '099', refLen: 12 },
];

export const FONTS = ['Sarabun', 'Kanit', 'Prompt', 'Noto Sans Thai', 'Loma', 'Mitr'];

function rng(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const pad = (n, w = 2) => String(n).padStart(w, '0');
const money = (v) => v.toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

function slip(i, rand) {
  const pick = (list) => list[Math.floor(rand() * list.length)];
  const digits = (n) => Array.from({ length: n }, () => Math.floor(rand() * 10)).join('');
  const bank = BANKS[i % BANKS.length];
  const person = () => `${pick(TITLES)} ${pick(FIRST)} ${pick(LAST)}`;
  const account = () => (rand() < 0.5 ? `${digits(3)}-${digits(1)}-${digits(5)}-${digits(1)}` : `xxx-x-x${digits(4)}-x`);
  const day = 1 + Math.floor(rand() * 28);
  const month = Math.floor(rand() * 12);
  const year = rand() < 0.8 ? 2568 + Math.floor(rand() * 2) : 2025 + Math.floor(rand() * 2);
  const hour = Math.floor(rand() * 24);
  const minute = Math.floor(rand() * 60);
  const amount = Math.round((20 + rand() * (rand() < 0.3 ? 50000 : 3000)) * 100) / 100;
  const letters = 'ABCDEFGHJKMNPQRSTUVWXYZ';
  let reference = `${year > 2400 ? year - 543 : year}${pad(month + 1)}${pad(day)}`;
  while (reference.length < bank.refLen) reference += rand() < 0.6 ? digits(1) : pick(letters);
  return {
    id: `slip-${pad(i + 1)}`,
    bank: bank.key,
    band: bank.band,
    colour: bank.colour,
    fg: bank.fg ?? '#ffffff',
    bankCode: bank.code,
    layout: ['inline', 'stacked', 'columns'][i % 3],
    font: FONTS[i % FONTS.length],
    sender: person(),
    receiver: rand() < 0.25 ? pick(SHOPS) : person(),
    senderAcc: account(),
    receiverAcc: account(),
    amount,
    datetime: `${day} ${MONTHS[month]} ${year} - ${pad(hour)}:${pad(minute)}`,
    reference,
    fee: rand() < 0.5,
    qr: i % 2 === 0,
    // A third of the pictures are JPEG-compressed or scaled down, as chat apps pass them on.
    degrade: ['none', 'none', 'none', 'jpeg', 'scale', 'both'][i % 6],
  };
}

export function corpus(count = 40, seed = 14) {
  const rand = rng(seed);
  return Array.from({ length: count }, (_, i) => slip(i, rand));
}

/** The slip's text as printed, line by line (the band first). */
export function slipLines(s) {
  const amount = `${money(s.amount)} บาท`;
  const ref = s.bank === null ? 'Ref' : 'รหัสอ้างอิง';
  const rows = [
    ['จาก', s.sender, s.senderAcc],
    ['ไปยัง', s.receiver, s.receiverAcc],
    ['จำนวนเงิน', amount],
  ];
  const lines = [s.band, 'โอนเงินสำเร็จ', s.datetime];
  for (const [label, value, extra] of rows) {
    if (s.layout === 'stacked') lines.push(label, value);
    else lines.push(`${label} ${value}`);
    if (extra) lines.push(extra);
  }
  if (s.fee) lines.push('ค่าธรรมเนียม 0.00 บาท');
  lines.push(`${ref}: ${s.reference}`);
  return lines;
}

/** The same slip as an HTML page at phone size (360 CSS pixels wide). */
export function slipHtml(s, fontFaces, qrDataUrl) {
  const esc = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const amount = `${money(s.amount)} บาท`;
  const ref = s.bank === null ? 'Ref' : 'รหัสอ้างอิง';
  const row = (label, value, extra, big = false) => {
    const v = `<div class="v${big ? ' big' : ''}">${esc(value)}</div>${extra ? `<div class="acc">${esc(extra)}</div>` : ''}`;
    if (s.layout === 'stacked') return `<div class="row st"><div class="l">${label}</div>${v}</div>`;
    if (s.layout === 'columns') return `<div class="row col"><div class="l">${label}</div><div class="r">${v}</div></div>`;
    return `<div class="row in"><div><span class="l">${label}</span> <span class="v${big ? ' big' : ''}">${esc(value)}</span></div>${extra ? `<div class="acc">${esc(extra)}</div>` : ''}</div>`;
  };
  return `<!doctype html><html><head><meta charset="utf-8"><style>
${fontFaces}
body{margin:0;background:#eef1f5;font-family:'${s.font}',sans-serif;color:#222;width:360px}
.band{background:${s.colour};color:${s.fg};padding:14px 16px;font-size:17px;font-weight:600}
.card{background:#fff;margin:12px;border-radius:12px;padding:14px 16px;position:relative}
.ok{color:#0a8f4c;font-size:16px;font-weight:600}.dt{color:#666;font-size:13px;margin:2px 0 10px}
.row{margin:8px 0;font-size:14px}.l{color:#777}.acc{color:#888;font-size:12px}
.col{display:flex;justify-content:space-between;gap:10px}.col .r{text-align:right}
.big{font-size:20px;font-weight:700;color:#111}.fee,.ref{font-size:12px;color:#777;margin-top:6px}
.qr{display:block;margin:10px 0 0 auto;width:64px;height:64px;image-rendering:pixelated}
</style></head><body>
<div class="band">${esc(s.band)}</div>
<div class="card">
<div class="ok">โอนเงินสำเร็จ</div><div class="dt">${esc(s.datetime)}</div>
${row('จาก', s.sender, s.senderAcc)}
${row('ไปยัง', s.receiver, s.receiverAcc)}
${row('จำนวนเงิน', amount, '', true)}
${s.fee ? '<div class="fee">ค่าธรรมเนียม 0.00 บาท</div>' : ''}
<div class="ref">${ref}: ${esc(s.reference)}</div>
${qrDataUrl ? `<img class="qr" src="${qrDataUrl}">` : ''}
</div></body></html>`;
}
