// The overlay of smart guides above the elements: blue alignment lines and pink
// spacing marks with their gap labels. It takes no pointer input.
import type { SnapResult } from './snap';

/** Marks shorter than this (sheet pixels) are not drawn. */
const MIN_MARK = 0.5;

function overlay(): HTMLElement | null {
  return document.getElementById('stageGuides');
}

export function clearGuides(): void {
  overlay()?.replaceChildren();
}

function part(cls: string, style: Partial<CSSStyleDeclaration>): HTMLElement {
  const el = document.createElement('div');
  el.className = cls;
  Object.assign(el.style, style);
  return el;
}

const px = (v: number) => `${v}px`;

export function drawGuides(g: Pick<SnapResult, 'lines' | 'marks'>, s: number): void {
  const box = overlay();
  if (!box) return;
  const frag = document.createDocumentFragment();
  for (const l of g.lines) {
    frag.appendChild(l.kind === 'v'
      ? part('guide-line', { left: px(l.at * s), top: px(l.from * s), width: '1px', height: px((l.to - l.from) * s) })
      : part('guide-line', { left: px(l.from * s), top: px(l.at * s), width: px((l.to - l.from) * s), height: '1px' }));
  }
  for (const m of g.marks) {
    if (m.to - m.from < MIN_MARK) continue;
    const len = (m.to - m.from) * s;
    const across = m.kind === 'h';
    const bar = across
      ? part('guide-gap h', { left: px(m.from * s), top: px(m.at * s), width: px(len) })
      : part('guide-gap v', { left: px(m.at * s), top: px(m.from * s), height: px(len) });
    const label = part('guide-gap-label', {});
    label.textContent = m.label;
    bar.appendChild(label);
    frag.appendChild(bar);
  }
  box.replaceChildren(frag);
}
