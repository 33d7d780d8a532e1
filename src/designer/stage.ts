// The stage: the working document drawn at scale s = stage width / 1080, fitted to
// its area; element nodes are rebuilt by a redraw and only moved during a drag.
import { BASE_W, isPictureAddress, type SheetElement } from '../sheet';
import { buildNode, fillNode } from './stageNodes';
import { editor } from './state';

/** Padding of the stage area on each side, twice. */
const AREA_PADDING = 48;

let scale = 0.5;
let gridOn = false;
let shownBg: string | null = null;
const nodes = new Map<number, HTMLElement>();
let afterMarks: () => void = () => undefined;

/** What else shows the selection whenever the stage's marks change (the layers rows). */
export function onSelectionMarks(fn: () => void): void {
  afterMarks = fn;
}

export function stageScale(): number {
  return scale;
}

export function gridShown(): boolean {
  return gridOn;
}

export function stageEl(): HTMLElement | null {
  return document.getElementById('stage');
}

function layer(): HTMLElement | null {
  return document.getElementById('stageEls');
}

export function nodeOf(id: number): HTMLElement | undefined {
  return nodes.get(id);
}

/** Fits the stage into its area, keeping the sheet's proportions. */
export function syncStageSize(): void {
  const area = document.getElementById('stageArea');
  const stage = stageEl();
  if (!area || !stage) return;
  const availW = area.clientWidth - AREA_PADDING;
  const availH = area.clientHeight - AREA_PADDING;
  // A hidden view has no size; it is fitted again when it is shown.
  if (availW <= 0 || availH <= 0) return;
  const sheetH = editor.canvasH;
  let width = availW;
  let height = (width * sheetH) / BASE_W;
  if (height > availH) {
    height = availH;
    width = (height * BASE_W) / sheetH;
  }
  scale = width / BASE_W;
  stage.style.width = `${width}px`;
  stage.style.height = `${height}px`;
}

function cssUrl(src: string): string {
  return `url("${src.replace(/["\\\n\r]/g, (c) => '\\' + c.charCodeAt(0).toString(16) + ' ')}")`;
}

const GRID_LINE = (dir: string) => `linear-gradient(to ${dir}, rgba(255, 255, 255, 0.08) 1px, transparent 1px)`;
/** Where the sheet's picture leaves it transparent the stage shows a checkerboard, as image programs do. */
const CHECKER = 'repeating-conic-gradient(#2c2f37 0% 25%, #1d1f25 0% 50%)';

interface BgLayer { image: string; size: string; position: string; repeat: string }

/**
 * The sheet's background as the export draws it: the picture (only a picture data
 * address; nothing is fetched) with cover fitting, and the colour only when there
 * is no picture, so a transparent or undecodable picture shows as transparent. The
 * grid lies over whatever is below it.
 */
export function stageBackground(doc: { bg?: unknown; bgColor?: unknown }, grid: boolean) {
  const hasPicture = typeof doc.bg === 'string' && doc.bg !== '';
  const picture = hasPicture && isPictureAddress(doc.bg) ? (doc.bg as string) : null;
  const layers: BgLayer[] = [];
  if (grid) {
    for (const dir of ['right', 'bottom']) layers.push({ image: GRID_LINE(dir), size: '5% 5%', position: '0 0', repeat: 'repeat' });
  }
  if (picture) layers.push({ image: cssUrl(picture), size: 'cover', position: 'center', repeat: 'no-repeat' });
  if (hasPicture) layers.push({ image: CHECKER, size: '16px 16px', position: '0 0', repeat: 'repeat' });
  const list = (k: keyof BgLayer) => layers.map((l) => l[k]).join(', ');
  return {
    color: hasPicture ? 'transparent' : String(doc.bgColor ?? ''),
    image: list('image') || 'none',
    size: list('size'),
    position: list('position'),
    repeat: list('repeat'),
  };
}

function paintBackground(stage: HTMLElement): void {
  const doc = editor.doc;
  stage.classList.toggle('grid', gridOn);
  const key = `${gridOn}|${String(doc.bgColor ?? '')}|${typeof doc.bg === 'string' ? doc.bg : ''}`;
  if (key === shownBg) return;
  shownBg = key;
  const bg = stageBackground(doc, gridOn);
  stage.style.backgroundColor = bg.color;
  stage.style.backgroundImage = bg.image;
  stage.style.backgroundSize = bg.size;
  stage.style.backgroundPosition = bg.position;
  stage.style.backgroundRepeat = bg.repeat;
}

/** Rebuilds every element node from the working document, then (through the marks) the layers panel. */
export function renderStage(): void {
  const stage = stageEl();
  const els = layer();
  if (!stage || !els) return;
  paintBackground(stage);
  nodes.clear();
  const frag = document.createDocumentFragment();
  for (const el of editor.doc.elements) {
    try {
      const node = buildNode(el, scale);
      nodes.set(el.id, node);
      frag.appendChild(node);
    } catch (e) {
      console.warn('element not drawn', el?.id, e);
    }
  }
  els.replaceChildren(frag);
  setSelectionDOM();
}

/** Updates only the selected marks and the resize handle of the existing nodes, then the layers rows. */
export function setSelectionDOM(): void {
  const sel = new Set(editor.selIds);
  const handleOn = editor.selIds.length === 1 && editor.selId !== null;
  for (const el of editor.doc.elements) {
    const node = nodes.get(el.id);
    if (!node) continue;
    node.classList.toggle('selected', sel.has(el.id));
    node.classList.toggle('primary', el.id === editor.selId);
    node.classList.toggle('locked', !!el.locked);
    const wantsHandle = handleOn && el.id === editor.selId && !el.locked && !node.classList.contains('editing');
    const handle = node.querySelector(':scope > .el-handle');
    if (wantsHandle && !handle) {
      const h = document.createElement('div');
      h.className = 'el-handle';
      node.appendChild(h);
    } else if (!wantsHandle && handle) {
      handle.remove();
    }
  }
  afterMarks();
}

/** Moves (and, while resizing, resizes) one node without rebuilding it. */
export function positionNode(el: SheetElement, resized = false): void {
  const node = nodes.get(el.id);
  if (!node) return;
  if (resized) {
    fillNode(node, el, scale);
    return;
  }
  node.style.left = `${Number(el.x) * scale}px`;
  node.style.top = `${Number(el.y) * scale}px`;
}

/** Shows or hides the grid; it is neither stored nor exported. */
export function toggleGrid(): void {
  gridOn = !gridOn;
  document.getElementById('gridBtn')?.classList.toggle('active', gridOn);
  const stage = stageEl();
  if (stage) paintBackground(stage);
}
