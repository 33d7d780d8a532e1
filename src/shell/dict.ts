// Maps keyed by names the user types (tiers, websites, members). A plain object would
// answer `constructor` or `toString` from its prototype and treat `__proto__` as a
// setter; these have no prototype, so every name is just a key. They turn into the
// same JSON as ordinary objects.

export type Dict<T> = Record<string, T>;

/** An empty map without inherited keys, optionally filled from pairs. */
export function dict<T>(entries: Iterable<readonly [string, T]> = []): Dict<T> {
  const d = Object.create(null) as Dict<T>;
  for (const [k, v] of entries) d[k] = v;
  return d;
}

/** The value stored under `key` itself, never one inherited from a prototype. */
export function own<T>(d: Dict<T> | null | undefined, key: string): T | undefined {
  return d != null && Object.hasOwn(d, key) ? d[key] : undefined;
}
