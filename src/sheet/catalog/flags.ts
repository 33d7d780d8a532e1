// The country flags shipped with the pages (4:3 SVG data URLs in window.FLAGS,
// built from the flag-icons set), keyed by lower-case two-letter country code.

export const FLAG_CODES = [
  'th', 'la', 'vn', 'jp', 'cn', 'hk', 'tw', 'kr', 'sg', 'in', 'eg', 'my', 'ru', 'gb', 'de', 'us',
] as const;

export type FlagCode = (typeof FLAG_CODES)[number];

/** A flag's data URL from the shipped table, or empty for an unknown code. */
export function flagSrc(flags: Readonly<Record<string, string>> | null | undefined, code: string): string {
  const key = code.toLowerCase();
  return flags && Object.prototype.hasOwnProperty.call(flags, key) ? flags[key] ?? '' : '';
}
