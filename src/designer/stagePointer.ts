// Pointer handling on the stage: click to select, Ctrl+click to toggle, double
// click to edit a text in place, drag to move (one element with smart snap, a
// group without), and drag the handle to resize. One position per screen frame;
// one history snapshot per drag or resize, none for a plain click.
import type { SheetElement } from '../sheet';
import { persist } from './docOps';
import { startInlineEdit } from './inlineEdit';
import { selectSingle, toggleSelId } from './selection';
import { SETTINGS } from './settings';
import { positionNode, renderStage, stageEl, stageScale } from './stage';
import { clearGuides, drawGuides } from './stageGuides';
import { applyResize, resizeStart, type ResizeStart } from './stageResize';
import { refreshSelection } from './stageSelection';
import { smartSnap } from './snap';
import { editor } from './state';
import { showStyle, showSizeValue } from './stylePanel';

/** Screen pixels (across plus down) the pointer must travel before a press becomes a drag. */
export const DRAG_THRESHOLD = 3;
/** Two presses on the same text within this many milliseconds start inline editing. */
export const DOUBLE_CLICK_MS = 400;

interface Gesture {
  pointerId: number;
  screenX: number;
  screenY: number;
  el: SheetElement;
  startX: number;
  startY: number;
  resize: ResizeStart | null;
  group: Array<{ el: SheetElement; x: number; y: number }> | null;
  moved: boolean;
  pending: { x: number; y: number; shift: boolean } | null;
  frame: number;
}

let gesture: Gesture | null = null;
let lastClick: { id: number; time: number } | null = null;
let bound = false;

function findEl(id: number): SheetElement | undefined {
  return editor.doc.elements.find((e) => e.id === id);
}

function applyPosition(g: Gesture, p: { x: number; y: number; shift: boolean }): void {
  const s = stageScale();
  const dx = (p.x - g.screenX) / s;
  const dy = (p.y - g.screenY) / s;
  if (g.resize) {
    applyResize(g.el, g.resize, dx);
    positionNode(g.el, true);
    if (g.el.type === 'text') showSizeValue(g.el.fontSize);
    clearGuides();
  } else if (g.group) {
    for (const m of g.group) {
      m.el.x = m.x + dx;
      m.el.y = m.y + dy;
      positionNode(m.el);
    }
    clearGuides();
  } else {
    g.el.x = g.startX + dx;
    g.el.y = g.startY + dy;
    const snapped = smartSnap(editor.doc, g.el, s, { snap: SETTINGS.snap, guides: SETTINGS.smartGuides, shift: p.shift });
    g.el.x = snapped.x;
    g.el.y = snapped.y;
    positionNode(g.el);
    drawGuides(snapped, s);
  }
}

function onFrame(): void {
  const g = gesture;
  if (!g) return;
  g.frame = 0;
  const p = g.pending;
  g.pending = null;
  if (p) applyPosition(g, p);
}

function onMove(e: PointerEvent): void {
  const g = gesture;
  if (!g || e.pointerId !== g.pointerId) return;
  if (!g.moved) {
    if (Math.abs(e.clientX - g.screenX) + Math.abs(e.clientY - g.screenY) < DRAG_THRESHOLD) return;
    g.moved = true;
    try {
      stageEl()?.setPointerCapture(g.pointerId);
    } catch {
      /* the pointer is already gone */
    }
  }
  g.pending = { x: e.clientX, y: e.clientY, shift: e.shiftKey };
  if (!g.frame) g.frame = requestAnimationFrame(onFrame);
}

function endGesture(e: PointerEvent): void {
  const g = gesture;
  if (!g || e.pointerId !== g.pointerId) return;
  // The position of the release's last move is applied, so the element ends under the pointer.
  if (g.frame) cancelAnimationFrame(g.frame);
  if (g.pending) applyPosition(g, g.pending);
  gesture = null;
  window.removeEventListener('pointermove', onMove);
  window.removeEventListener('pointerup', endGesture);
  window.removeEventListener('pointercancel', endGesture);
  try {
    stageEl()?.releasePointerCapture(g.pointerId);
  } catch {
    /* not captured */
  }
  clearGuides();
  if (g.moved) persist();
}

function blurFocused(): void {
  const active = document.activeElement;
  if (active instanceof HTMLElement && active !== document.body) active.blur();
}

function onPress(e: PointerEvent): void {
  if (e.button !== 0 || gesture) return;
  const target = e.target as Element | null;
  if (target?.closest('.editing')) return;
  e.preventDefault();
  // Typing boxes commit and an inline edit ends, so the keys come to the stage again.
  blurFocused();
  const node = target?.closest<HTMLElement>('.el');
  const el = node ? findEl(Number(node.dataset.id)) : undefined;
  if (!el) {
    selectSingle(null);
    renderStage();
    showStyle();
    lastClick = null;
    return;
  }
  const onHandle = !!target?.closest('.el-handle');
  // The event's own time, not the handler's: on a busy machine the second press
  // of a double click may be handled late though the user pressed in time.
  const now = e.timeStamp;
  if (lastClick && lastClick.id === el.id && now - lastClick.time < DOUBLE_CLICK_MS && el.type === 'text' && !el.locked && !onHandle) {
    lastClick = null;
    startInlineEdit(el.id);
    return;
  }
  lastClick = { id: el.id, time: now };

  if (e.ctrlKey || e.metaKey) {
    toggleSelId(el.id);
    refreshSelection();
    return;
  }
  if (!editor.selIds.includes(el.id)) selectSingle(el.id);
  else editor.selId = el.id;
  refreshSelection();
  if (el.locked) return;

  const many = editor.selIds.length > 1;
  const group = many
    ? editor.doc.elements
        .filter((o) => editor.selIds.includes(o.id) && !o.locked)
        .map((o) => ({ el: o, x: Number(o.x), y: Number(o.y) }))
    : null;
  gesture = {
    pointerId: e.pointerId,
    screenX: e.clientX,
    screenY: e.clientY,
    el,
    startX: Number(el.x),
    startY: Number(el.y),
    resize: onHandle && !many ? resizeStart(el) : null,
    group,
    moved: false,
    pending: null,
    frame: 0,
  };
  window.addEventListener('pointermove', onMove);
  window.addEventListener('pointerup', endGesture);
  window.addEventListener('pointercancel', endGesture);
}

/** Installs the stage's pointer handler, once. */
export function bindStageEvents(): void {
  const stage = stageEl();
  if (!stage || bound) return;
  bound = true;
  stage.addEventListener('pointerdown', onPress);
  // No text selection or focus moves from presses on the stage, except inside an inline edit.
  stage.addEventListener('mousedown', (e) => {
    if (!(e.target as Element | null)?.closest('.editing')) e.preventDefault();
  });
}
