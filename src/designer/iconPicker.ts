// The icon picker of the add panel: one button per social icon, and `addIcon`,
// which drops an icon onto the bottom centre of the sheet.
import { ICONS, ICON_KEYS, svgDataUrl, type IconKey, type ImageElement } from '../sheet';
import { persist } from './docOps';
import { editor, renderDoc, takeUid } from './state';

function isIconKey(key: string): key is IconKey {
  return (ICON_KEYS as string[]).includes(key);
}

/** Adds an icon as a 120 × 120 picture at the bottom centre of the sheet, selected alone. */
export function addIcon(key: string): void {
  if (!isIconKey(key)) return;
  const el: ImageElement = {
    id: takeUid(),
    type: 'image',
    x: 480,
    y: editor.canvasH - 160,
    w: 120,
    h: 120,
    src: svgDataUrl(ICONS[key]),
    locked: false,
  };
  editor.doc.elements.push(el);
  editor.selIds = [el.id];
  editor.selId = el.id;
  renderDoc();
  persist();
}

/** A grid of four columns, one button per icon in catalogue order. */
export function mountIconPicker(container: HTMLElement): void {
  const grid = document.createElement('div');
  grid.className = 'icon-picker';
  for (const key of ICON_KEYS) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'icon-pick-btn';
    b.title = key;
    b.dataset.icon = key;
    const img = document.createElement('img');
    img.src = svgDataUrl(ICONS[key]);
    img.width = 24;
    img.height = 24;
    img.alt = key;
    b.appendChild(img);
    b.addEventListener('click', () => addIcon(key));
    grid.appendChild(b);
  }
  container.replaceChildren(grid);
}

/** Fills every icon-picker mount of the page (at start-up). */
export function buildIconPicker(): void {
  document.querySelectorAll<HTMLElement>('#iconPickerMount, [data-icon-picker]').forEach(mountIconPicker);
}
