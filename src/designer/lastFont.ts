// The family picked most recently (`lotto_font`), taken by new texts and animal sets.
import { KEYS } from '../shell/keys';
import { load, save } from '../shell/store';
import { DEFAULT_FONT } from '../sheet';

export const LAST_FONT_KEY = KEYS.font;

export function lastFont(): string {
  const stored = load<unknown>(LAST_FONT_KEY, DEFAULT_FONT);
  return typeof stored === 'string' && stored ? stored : DEFAULT_FONT;
}

export function rememberFont(family: string): void {
  save(LAST_FONT_KEY, family);
}
