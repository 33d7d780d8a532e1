// Small text formats shared by every view.

/** A whole number with at least two digits: 7 → "07". */
export function pad2(n: number): string {
  return String(n).padStart(2, '0');
}
