// The batch selection: an ordered set of catalogue names, in the order chosen.
// Pure operations; the view keeps the current selection in its state.

/** Toggles a name: added at the end when `on`, removed otherwise. */
export function toggled(sel: readonly string[], name: string, on: boolean): string[] {
  const without = sel.filter((n) => n !== name);
  return on ? [...without, name] : without;
}

/** Adds every name of a category in its order; names already chosen keep their place. */
export function withCategory(sel: readonly string[], names: readonly string[]): string[] {
  const out = [...sel];
  for (const n of names) if (!out.includes(n)) out.push(n);
  return out;
}

export function without(sel: readonly string[], name: string): string[] {
  return sel.filter((n) => n !== name);
}

/** Whether a chip stays visible for a search: an empty query, or a part of either name. */
export function matchesQuery(query: string, catalogueName: string, displayName: string): boolean {
  const q = query.trim();
  return q === '' || catalogueName.includes(q) || displayName.includes(q);
}
