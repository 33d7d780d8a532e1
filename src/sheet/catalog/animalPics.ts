// Animal pictures: the user's replacements (key `lotto_animal_custom`) before the
// built-in ones that the data script puts in window.ANIMAL_IMG.
import { KEYS } from '../../shell/keys';
import { load, save } from '../../shell/store';
import { pickAnimalImg } from './animals';

export const ANIMAL_CUSTOM_KEY = KEYS.animalCustom;

type PictureTable = Record<string, string>;

function table(value: unknown): PictureTable | null {
  return value && typeof value === 'object' && !Array.isArray(value) ? (value as PictureTable) : null;
}

/** The built-in pictures, or null while the data script has not been loaded. */
export function builtinAnimalPictures(): PictureTable | null {
  return table((globalThis as { ANIMAL_IMG?: unknown }).ANIMAL_IMG);
}

export function customAnimalPictures(): PictureTable {
  return table(load<unknown>(ANIMAL_CUSTOM_KEY, {})) ?? {};
}

/** An animal's picture as a data URL (replacement first), or empty. */
export function animalImg(name: string): string {
  return pickAnimalImg(name, customAnimalPictures(), builtinAnimalPictures());
}

/** Stores a replacement picture for one animal; false when the store refuses it. */
export function storeAnimalReplacement(name: string, pngDataUrl: string): boolean {
  const custom = customAnimalPictures();
  custom[name] = pngDataUrl;
  return save(ANIMAL_CUSTOM_KEY, custom);
}
