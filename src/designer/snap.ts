// Smart snap for the single element being dragged: alignment to the sheet's edges
// and centre lines and to the other elements, and equal spacing between two
// neighbours. Pure: it takes the element at its unsnapped position and answers
// the snapped position and the guides to draw. No DOM here.
import { BASE_W, ratioHeight, type SheetDoc, type SheetElement } from '../sheet';

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
  right: number;
  bottom: number;
  cx: number;
  cy: number;
}

/** A blue alignment line: vertical at x = at (from a to b in y), or horizontal at y = at. */
export interface AlignGuide {
  kind: 'v' | 'h';
  at: number;
  from: number;
  to: number;
}

/** A pink spacing mark: a bar from `from` to `to` across (h) or down (v), at `at` on the other axis. */
export interface SpacingMark {
  kind: 'h' | 'v';
  from: number;
  to: number;
  at: number;
  label: string;
}

export interface SnapFlags {
  /** the snap switch */
  snap: boolean;
  /** the smart-guides switch */
  guides: boolean;
  /** Shift held: snapping is suspended for this step, guides are not */
  shift: boolean;
}

export interface SnapResult {
  x: number;
  y: number;
  lines: AlignGuide[];
  marks: SpacingMark[];
}

/** Screen pixels within which an edge snaps, at any zoom. */
export const SNAP_SCREEN_PX = 7;

function box(left: number, top: number, width: number, height: number): Box {
  return { left, top, width, height, right: left + width, bottom: top + height, cx: left + width / 2, cy: top + height / 2 };
}

/** The box snapping measures: texts are 1.12 × their size high, the others their `h`. */
export function elBox(el: SheetElement): Box {
  const height = el.type === 'text' ? 1.12 * Number(el.fontSize) : Number(el.h);
  return box(Number(el.x), Number(el.y), Number(el.w), height);
}

interface Candidate {
  at: number;
  /** the box the line belongs to, or null for a sheet line */
  owner: Box | null;
}

interface Pair {
  d: number;
  cand: Candidate;
}

/** The nearest (line of E, candidate) pair within the threshold; later pairs win only when strictly nearer. */
function nearestPair(own: number[], cands: Candidate[], T: number): Pair | null {
  let best: Pair | null = null;
  for (const line of own) {
    for (const cand of cands) {
      const d = cand.at - line;
      if (Math.abs(d) > T) continue;
      if (!best || Math.abs(d) < Math.abs(best.d)) best = { d, cand };
    }
  }
  return best;
}

/** Index of the best box among those passing `ok`; on a tie the first in document order stays. */
function pick(boxes: Box[], ok: (b: Box, i: number) => boolean, better: (a: Box, b: Box) => boolean): number {
  let found = -1;
  for (let i = 0; i < boxes.length; i++) {
    if (!ok(boxes[i], i)) continue;
    if (found < 0 || better(boxes[i], boxes[found])) found = i;
  }
  return found;
}

export function smartSnap(
  doc: Pick<SheetDoc, 'elements' | 'ratio'>,
  el: SheetElement,
  s: number,
  flags: SnapFlags,
): SnapResult {
  let x = Number(el.x);
  let y = Number(el.y);
  const snapping = flags.snap && !flags.shift;
  const guides = flags.guides;
  const result: SnapResult = { x, y, lines: [], marks: [] };
  if (!flags.snap && !guides) return result;

  const T = SNAP_SCREEN_PX / s;
  const W = BASE_W;
  const H = ratioHeight(doc.ratio);
  const others: Box[] = [];
  for (const o of doc.elements) if (o !== el && o.id !== el.id) others.push(elBox(o));
  const start = elBox(el);
  const w = start.width;
  const h = start.height;

  // 1–2: alignment across and down.
  const xCands: Candidate[] = [0, W / 2, W].map((at) => ({ at, owner: null }));
  const yCands: Candidate[] = [0, H / 2, H].map((at) => ({ at, owner: null }));
  for (const b of others) {
    xCands.push({ at: b.left, owner: b }, { at: b.cx, owner: b }, { at: b.right, owner: b });
    yCands.push({ at: b.top, owner: b }, { at: b.cy, owner: b }, { at: b.bottom, owner: b });
  }
  const px = nearestPair([x, x + w / 2, x + w], xCands, T);
  if (px && snapping) x += px.d;
  const py = nearestPair([y, y + h / 2, y + h], yCands, T);
  if (py && snapping) y += py.d;

  // 3: alignment guides from the boxes as they now stand.
  if (guides) {
    const e = box(x, y, w, h);
    if (px) {
      const o = px.cand.owner;
      result.lines.push(o
        ? { kind: 'v', at: px.cand.at, from: Math.min(e.top, o.top), to: Math.max(e.bottom, o.bottom) }
        : { kind: 'v', at: px.cand.at, from: 0, to: H });
    }
    if (py) {
      const o = py.cand.owner;
      result.lines.push(o
        ? { kind: 'h', at: py.cand.at, from: Math.min(e.left, o.left), to: Math.max(e.right, o.right) }
        : { kind: 'h', at: py.cand.at, from: 0, to: W });
    }
  }

  // 4: equal spacing across, between the nearest neighbours left and right in the same row.
  {
    const e = box(x, y, w, h);
    const row = others.filter((b) => e.top < b.bottom - 1 && b.top < e.bottom - 1);
    const li = pick(row, (b) => b.right <= e.left + 1, (a, b) => a.right > b.right);
    const ri = pick(row, (b, i) => i !== li && b.left >= e.right - 1, (a, b) => a.left < b.left);
    if (li >= 0 && ri >= 0) {
      const L = row[li];
      const R = row[ri];
      const target = (L.right + R.left - w) / 2;
      if (snapping && Math.abs(x - target) <= T) x = target;
      if (guides) {
        const m = box(x, y, w, h);
        const midY = (b: Box) => (Math.max(m.top, b.top) + Math.min(m.bottom, b.bottom)) / 2;
        result.marks.push(
          { kind: 'h', from: L.right, to: m.left, at: midY(L), label: String(Math.round(m.left - L.right)) },
          { kind: 'h', from: m.right, to: R.left, at: midY(R), label: String(Math.round(R.left - m.right)) },
        );
      }
    }
  }

  // 5: equal spacing down, between the nearest neighbours above and below in the same column.
  {
    const e = box(x, y, w, h);
    const col = others.filter((b) => e.left < b.right - 1 && b.left < e.right - 1);
    const ui = pick(col, (b) => b.bottom <= e.top + 1, (a, b) => a.bottom > b.bottom);
    const vi = pick(col, (b, i) => i !== ui && b.top >= e.bottom - 1, (a, b) => a.top < b.top);
    if (ui >= 0 && vi >= 0) {
      const U = col[ui];
      const V = col[vi];
      const target = (U.bottom + V.top - h) / 2;
      if (snapping && Math.abs(y - target) <= T) y = target;
      if (guides) {
        const m = box(x, y, w, h);
        const midX = (b: Box) => (Math.max(m.left, b.left) + Math.min(m.right, b.right)) / 2;
        result.marks.push(
          { kind: 'v', from: U.bottom, to: m.top, at: midX(U), label: String(Math.round(m.top - U.bottom)) },
          { kind: 'v', from: m.bottom, to: V.top, at: midX(V), label: String(Math.round(V.top - m.bottom)) },
        );
      }
    }
  }

  result.x = x;
  result.y = y;
  return result;
}
