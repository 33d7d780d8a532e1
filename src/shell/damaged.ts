// Stored values that cannot be read as they are. Their text is copied to a side key
// (the key + ".damaged", holding the newest such text) before anything may write over
// the key, and the user is told once.

export const DAMAGED_SUFFIX = '.damaged';

/** Damaged texts that could not be copied aside yet (the store was full). */
const unsaved = new Map<string, string>();

export function damagedKey(key: string): string {
  return key + DAMAGED_SUFFIX;
}

/** Who tells the user; the shell sets it, so the store stays free of the page's markup. */
let teller: (message: string) => void = () => undefined;

export function onDamagedKept(tellUser: (message: string) => void): void {
  teller = tellUser;
}

function tell(key: string): void {
  teller(`⚠️ ข้อมูลที่บันทึกไว้บางส่วนอ่านไม่ได้ — เก็บสำเนาเดิมไว้ที่ ${damagedKey(key)} แล้ว`);
}

/**
 * Copies `text`, the damaged stored text of `key`, to the side key; the user is told
 * when a text is copied, so a damage read again and again is told once. True when the
 * text is kept there (now or already); false when the store refused the copy, in
 * which case the key must not be overwritten.
 */
export function keepDamaged(key: string, text: string): boolean {
  const side = damagedKey(key);
  try {
    if (localStorage.getItem(side) === text) {
      unsaved.delete(key);
      return true;
    }
    localStorage.setItem(side, text);
  } catch {
    unsaved.set(key, text);
    console.warn(`damaged value of ${key} could not be kept aside (quota?)`);
    return false;
  }
  unsaved.delete(key);
  console.warn(`damaged value of ${key} kept under ${side}`);
  tell(key);
  return true;
}

/** A damaged text of `key` that still waits to be kept aside, if any. */
export function pendingDamaged(key: string): string | undefined {
  return unsaved.get(key);
}

/**
 * True when `repaired` still holds every value of `original`: each member of an
 * object and each item of a list, compared at the same place. A repair may add
 * what was missing; anything it dropped or changed makes the answer false.
 */
export function keepsEverything(original: unknown, repaired: unknown): boolean {
  if (original === null || typeof original !== 'object') return Object.is(original, repaired);
  if (repaired === null || typeof repaired !== 'object') return false;
  if (Array.isArray(original)) {
    if (!Array.isArray(repaired) || repaired.length !== original.length) return false;
    return original.every((v, i) => keepsEverything(v, repaired[i]));
  }
  if (Array.isArray(repaired)) return false;
  const r = repaired as Record<string, unknown>;
  return Object.entries(original).every(([k, v]) => Object.hasOwn(r, k) && keepsEverything(v, r[k]));
}
