// The add panel: one button per element preset, the brand-logo upload and the
// place of the icon picker.
import { toast } from '../shell/toast';
import { FEATURED_LIMIT_NOTICE, MAX_FEATURED, PRESETS, featuredCount, logoSizes, presetElement } from './addPresets';
import { decodePictureFile, formatDate, pictureToPng, type ImageElement } from '../sheet';
import { persist } from './docOps';
import { lastFont } from './lastFont';
import { selectEl } from './stageSelection';
import { editor, takeUid } from './state';
import { switchTab } from './stylePanel';

/** Adds the element of a preset on top, selected alone; at most four featured digits. */
export function addPreset(key: string): void {
  if (key === 'bold' && featuredCount(editor.doc.elements) >= MAX_FEATURED) {
    toast(FEATURED_LIMIT_NOTICE);
    return;
  }
  if (!PRESETS.some((p) => p.key === key)) return;
  const today = formatDate('full_be', editor.doc.dateLang ?? 'th');
  const el = presetElement(key, takeUid(), lastFont(), editor.canvasH, today);
  if (!el) return;
  editor.doc.elements.push(el);
  selectEl(el.id);
  persist();
  switchTab('num');
}

/** Adds an uploaded picture as a logo: stored as PNG within 600 × 600, placed 300 wide at (390, 60). */
export async function addLogo(file: Blob | null | undefined): Promise<void> {
  if (!file) return;
  const img = await decodePictureFile(file);
  if (!img) return;
  const size = logoSizes(img.naturalWidth, img.naturalHeight);
  const src = pictureToPng(img, size.pngW, size.pngH);
  if (!src) return;
  const el: ImageElement = { id: takeUid(), type: 'image', x: 390, y: 60, w: size.w, h: size.h, src, locked: false };
  editor.doc.elements.push(el);
  selectEl(el.id);
  persist();
}

export function mountAddPanel(): void {
  const nums = document.getElementById('addNumButtons');
  const other = document.getElementById('addOtherButtons');
  for (const p of PRESETS) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'btn ghost';
    b.dataset.preset = p.key;
    b.textContent = p.button;
    b.addEventListener('click', () => addPreset(p.key));
    if (p.key === 'text') other?.prepend(b);
    else nums?.appendChild(b);
  }
  const file = document.getElementById('logoFile') as HTMLInputElement | null;
  document.getElementById('addLogoBtn')?.addEventListener('click', () => file?.click());
  file?.addEventListener('change', () => {
    const chosen = file.files?.[0];
    // Reset at once, so the same file can be chosen again.
    file.value = '';
    void addLogo(chosen);
  });
}
