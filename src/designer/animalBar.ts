// The animal bar under the stage: the pattern for new sets, the search box and
// the gallery of the forty animals. A card adds a set; its 📷 button replaces the
// animal's picture for every sheet.
import { byId } from '../shell/dom';
import { toast } from '../shell/toast';
import {
  ANIMAL_KEYS, ANIMAL_PATTERNS, STANDARD_LOOK, animalCardNums, animalCardTitle, animalImg, animalLayout,
  builtinAnimalPictures, decodePictureFile, ensureFontsLoaded, fitReplacementSize, isPictureAddress, measureTextW, pictureToPng,
  searchAnimals, storeAnimalReplacement, type AnimalElement, type AnimalPattern,
} from '../sheet';
import { persist } from './docOps';
import { lastFont } from './lastFont';
import { editor, renderDoc, takeUid } from './state';

let animalPattern: AnimalPattern = 'bottom';

function isAnimal(name: string): boolean {
  return (ANIMAL_KEYS as readonly string[]).includes(name);
}

/** Small drawings of the six patterns: the square is the picture, the bars the numbers. */
const PATTERN_ICONS: Record<AnimalPattern, string> = {
  bottom: '<rect x="9" y="1" width="10" height="10" rx="2"/><rect x="6" y="14" width="16" height="3" rx="1.5"/>',
  top: '<rect x="6" y="1" width="16" height="3" rx="1.5"/><rect x="9" y="7" width="10" height="10" rx="2"/>',
  left: '<rect x="1" y="7.5" width="13" height="3" rx="1.5"/><rect x="17" y="4" width="10" height="10" rx="2"/>',
  right: '<rect x="1" y="4" width="10" height="10" rx="2"/><rect x="14" y="7.5" width="13" height="3" rx="1.5"/>',
  leftv:
    '<rect x="2" y="2" width="8" height="3" rx="1.5"/><rect x="2" y="7.5" width="8" height="3" rx="1.5"/>' +
    '<rect x="2" y="13" width="8" height="3" rx="1.5"/><rect x="15" y="4" width="10" height="10" rx="2"/>',
  rightv:
    '<rect x="3" y="4" width="10" height="10" rx="2"/><rect x="18" y="2" width="8" height="3" rx="1.5"/>' +
    '<rect x="18" y="7.5" width="8" height="3" rx="1.5"/><rect x="18" y="13" width="8" height="3" rx="1.5"/>',
};

/** Chooses the pattern for new sets and marks its button. */
export function setAnimalPattern(pattern: string): void {
  if (!ANIMAL_PATTERNS.some((p) => p.pattern === pattern)) return;
  animalPattern = pattern as AnimalPattern;
  document.querySelectorAll<HTMLButtonElement>('.animal-pattern-btn').forEach((b) => {
    const on = b.dataset.pattern === pattern;
    b.classList.toggle('active', on);
    b.setAttribute('aria-pressed', String(on));
  });
}

export function currentAnimalPattern(): AnimalPattern {
  return animalPattern;
}

/** Adds a set of the animal to the working document, centred on the sheet and selected. */
export async function addAnimalSet(name: string): Promise<void> {
  if (!builtinAnimalPictures()) {
    toast('⚠️ ยังโหลดรูปสัตว์ไม่เสร็จ ลองใหม่อีกครั้ง');
    return;
  }
  if (!isAnimal(name)) return;
  const el: AnimalElement = {
    id: takeUid(),
    type: 'animal',
    animal: name,
    pattern: animalPattern,
    imgSize: 210,
    gap: 12,
    fontFamily: lastFont(),
    weight: '800',
    fontSize: 76,
    ...STANDARD_LOOK,
    locked: false,
    x: 0,
    y: 0,
    w: 0,
    h: 0,
  };
  // The box is measured in the numbers' own font, so the set lands centred.
  await ensureFontsLoaded({ ratio: '1:1', bg: null, bgColor: '', elements: [el] });
  const layout = animalLayout(el, measureTextW);
  el.w = layout.boxW;
  el.h = layout.boxH;
  el.x = (1080 - el.w) / 2;
  el.y = (editor.canvasH - el.h) / 2;
  editor.doc.elements.push(el);
  editor.selIds = [el.id];
  editor.selId = el.id;
  renderDoc();
  persist();
  toast('🐾 เพิ่มชุดเลขนามสัตว์: ' + name);
}

function searchText(): string {
  return byId<HTMLInputElement>('animalSearch')?.value ?? '';
}

function galleryCard(name: string): HTMLElement {
  const card = document.createElement('div');
  card.className = 'animal-card';
  card.tabIndex = 0;
  card.setAttribute('role', 'button');
  card.title = animalCardTitle(name);
  card.dataset.animal = name;
  const img = document.createElement('img');
  img.alt = '';
  img.draggable = false;
  const src = animalImg(name);
  if (isPictureAddress(src)) img.src = src;
  const label = document.createElement('div');
  label.className = 'animal-name';
  label.textContent = name;
  const nums = document.createElement('div');
  nums.className = 'animal-nums';
  nums.textContent = animalCardNums(name);
  const change = document.createElement('button');
  change.type = 'button';
  change.className = 'animal-change';
  change.title = 'เปลี่ยนรูป';
  change.textContent = '📷';
  change.addEventListener('click', (e) => {
    e.stopPropagation();
    changeAnimalImg(name);
  });
  card.addEventListener('click', () => void addAnimalSet(name));
  card.addEventListener('keydown', (e) => {
    if (e.target === card && (e.key === 'Enter' || e.key === ' ')) {
      e.preventDefault();
      void addAnimalSet(name);
    }
  });
  card.append(change, img, label, nums);
  return card;
}

/** Rebuilds the gallery for a search text (trimmed; name or number contains it). */
export function renderAnimalGallery(search: string = searchText()): void {
  const gallery = byId('animalGallery');
  if (!gallery) return;
  const names = searchAnimals(String(search ?? ''));
  if (names.length === 0) {
    const empty = document.createElement('div');
    empty.className = 'animal-empty';
    empty.textContent = 'ไม่พบนามสัตว์ที่ค้นหา';
    gallery.replaceChildren(empty);
    return;
  }
  gallery.replaceChildren(...names.map(galleryCard));
}

let pendingAnimal: string | null = null;

/** Lets the user pick a replacement picture for an animal. */
export function changeAnimalImg(name: string): void {
  const input = byId<HTMLInputElement>('animalFile');
  if (!input || !isAnimal(name)) return;
  pendingAnimal = name;
  input.value = '';
  input.click();
}

async function takeReplacement(file: File | undefined): Promise<void> {
  const name = pendingAnimal;
  pendingAnimal = null;
  if (!file || !name) return;
  const img = await decodePictureFile(file);
  if (!img) return;
  const size = fitReplacementSize(img.naturalWidth, img.naturalHeight);
  const png = pictureToPng(img, size.w, size.h);
  if (!png) return;
  if (!storeAnimalReplacement(name, png)) {
    toast('⚠️ บันทึกรูปไม่สำเร็จ พื้นที่เก็บข้อมูลเต็ม');
    return;
  }
  renderAnimalGallery();
  renderDoc();
  persist();
  toast('🖼️ เปลี่ยนรูป ' + name + ' แล้ว');
}

function patternButtons(): HTMLElement {
  const row = document.createElement('div');
  row.className = 'animal-patterns';
  for (const { pattern, tip } of ANIMAL_PATTERNS) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'animal-pattern-btn';
    b.dataset.pattern = pattern;
    b.title = tip;
    b.setAttribute('aria-label', tip);
    b.innerHTML = `<svg viewBox="0 0 28 18" width="28" height="18" aria-hidden="true">${PATTERN_ICONS[pattern]}</svg>`;
    b.addEventListener('click', () => setAnimalPattern(pattern));
    row.appendChild(b);
  }
  return row;
}

/** Pixels per line and per page of a wheel that counts in lines or pages. */
const WHEEL_LINE = 40;

/** The one-row gallery moves sideways under an ordinary (vertical) wheel too. */
export function scrollGalleryByWheel(gallery: HTMLElement, e: WheelEvent): void {
  if (e.ctrlKey || Math.abs(e.deltaY) <= Math.abs(e.deltaX)) return;
  const room = gallery.scrollWidth - gallery.clientWidth;
  if (room <= 0) return;
  const unit = e.deltaMode === 1 ? WHEEL_LINE : e.deltaMode === 2 ? gallery.clientWidth : 1;
  const before = gallery.scrollLeft;
  gallery.scrollLeft = Math.max(0, Math.min(room, before + e.deltaY * unit));
  // At either end the wheel is left to the page, as an ordinary list does.
  if (gallery.scrollLeft !== before) e.preventDefault();
}

/** Builds the bar's controls into its mount; the gallery is filled by `renderAnimalGallery`. */
export function mountAnimalBar(container: HTMLElement): void {
  const head = document.createElement('div');
  head.className = 'animal-bar-head';
  const search = document.createElement('input');
  search.type = 'search';
  search.id = 'animalSearch';
  search.className = 'animal-search';
  search.placeholder = '🔍 ค้นหานามสัตว์ หรือเลข...';
  search.addEventListener('input', () => renderAnimalGallery(search.value));
  const hint = document.createElement('div');
  hint.className = 'animal-hint';
  hint.textContent = 'กดการ์ด = เพิ่มลงใบเลย · ปุ่ม 🎲 สุ่มเลข = เปลี่ยนสัตว์ทั้งหมด';
  head.append(patternButtons(), search, hint);
  const gallery = document.createElement('div');
  gallery.className = 'animal-gallery';
  gallery.id = 'animalGallery';
  gallery.addEventListener('wheel', (e) => scrollGalleryByWheel(gallery, e), { passive: false });
  const file = document.createElement('input');
  file.type = 'file';
  file.accept = 'image/*';
  file.id = 'animalFile';
  file.hidden = true;
  file.addEventListener('change', () => void takeReplacement(file.files?.[0]));
  container.replaceChildren(head, gallery, file);
  setAnimalPattern(animalPattern);
}
