// Our own round badges for the bank list and the account types: the short name in
// white (or dark on light colours) on a coloured disc, drawn as SVG pictures. They
// stand for the banks without copying any bank's trademark.

interface Badge {
  label: string;
  bg: string;
  fg?: string;
  /** a drawing in place of the label */
  shape?: string;
}

/** A bank building: roof, four columns, base. */
const BUILDING =
  '<path d="M14 26 32 14 50 26Z" fill="#23262d"/><path d="M19 29h4v15h-4zM27 29h4v15h-4zM35 29h4v15h-4zM43 29h4v15h-4z" fill="#23262d"/>' +
  '<path d="M14 46h36v4H14z" fill="#23262d"/>';

const BANK_BADGES: Readonly<Record<string, Badge>> = {
  kbank: { label: 'KB', bg: '#1a8a3a' },
  scb: { label: 'SCB', bg: '#553089' },
  bbl: { label: 'BBL', bg: '#23408e' },
  ktb: { label: 'KTB', bg: '#1aa0dc' },
  bay: { label: 'BAY', bg: '#f5c400', fg: '#4a3a00' },
  ttb: { label: 'ttb', bg: '#1b4fd8' },
  gsb: { label: 'GSB', bg: '#e0218a' },
  baac: { label: 'ธกส', bg: '#3f8f2a' },
  kkp: { label: 'KKP', bg: '#5b4f7a' },
  cimb: { label: 'CIMB', bg: '#8c1d2b' },
  uob: { label: 'UOB', bg: '#10367a' },
  lhb: { label: 'LH', bg: '#707276' },
  promptpay: { label: 'PP', bg: '#173f6e' },
  truemoney: { label: 'TMN', bg: '#f07d00' },
  other: { label: '฿', bg: '#5b6270' },
};

const TYPE_BADGES: Readonly<Record<string, Badge>> = {
  placeholder: { label: '', bg: '#ffffff', fg: '#23262d', shape: BUILDING },
  PROMPTPAY: { label: 'PP', bg: '#173f6e' },
  KSHOP: { label: 'KS', bg: '#1a8a3a' },
  MAEMANEE: { label: 'MM', bg: '#1aa0dc' },
  TRUEMONEYWALLET: { label: 'TMN', bg: '#f07d00' },
};

function badgeSvg({ label, bg, fg = '#ffffff', shape }: Badge): string {
  const size = label.length >= 4 ? 19 : label.length === 3 ? 23 : 28;
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">` +
    `<circle cx="32" cy="32" r="31" fill="${bg}"/>` +
    `<circle cx="32" cy="32" r="27" fill="none" stroke="${fg}" stroke-opacity=".35" stroke-width="2"/>` +
    (shape ??
      `<text x="32" y="33" font-family="Sarabun, sans-serif" font-weight="700" font-size="${size}" fill="${fg}" ` +
        `text-anchor="middle" dominant-baseline="central">${label}</text>`) +
    '</svg>';
  return 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
}

const cache = new Map<string, string>();

function cached(key: string, badge: Badge): string {
  let url = cache.get(key);
  if (!url) cache.set(key, (url = badgeSvg(badge)));
  return url;
}

/** The logo of a bank-list logo key; unknown keys get the `other` logo. */
export function bankLogoUrl(slug: string): string {
  const key = Object.hasOwn(BANK_BADGES, slug) ? slug : 'other';
  return cached('bank:' + key, BANK_BADGES[key]);
}

/** The picture of an account type (its picture key). */
export function typeIconUrl(pic: string): string {
  const key = Object.hasOwn(TYPE_BADGES, pic) ? pic : 'placeholder';
  return cached('type:' + key, TYPE_BADGES[key]);
}

export const BANK_LOGO_KEYS: readonly string[] = Object.keys(BANK_BADGES);
