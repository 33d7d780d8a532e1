// The key-value store: JSON values under string keys in the web view's local storage.

/** Reads a key; absent, JSON null and unparsable values all give `def`. */
export function load<T>(key: string, def: T): T {
  let text: string | null;
  try {
    text = localStorage.getItem(key);
  } catch {
    return def;
  }
  if (text === null) return def;
  try {
    const value = JSON.parse(text) as T | null;
    return value === null ? def : value;
  } catch {
    return def;
  }
}

/** Stores a value as JSON; false (and a console warning) when the store refuses it. */
export function save(key: string, value: unknown): boolean {
  try {
    localStorage.setItem(key, JSON.stringify(value));
    return true;
  } catch {
    console.warn('save failed (quota?)');
    return false;
  }
}
