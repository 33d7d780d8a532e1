// The first section of the designer's left panel: background picture, ratio,
// background colour and the language of automatic dates.
import { byId } from '../shell/dom';
import { RATIOS, flagPictures, type RatioKey } from '../sheet';
import { editor } from './state';

export interface DocPanelActions {
  loadBg(file: Blob | null | undefined): void;
  setRatio(r: string): void;
  setBgColor(c: string): void;
  clearBg(): void;
  setDateLang(l: 'th' | 'la'): void;
}

/** Shows the working document's ratio, colour and date language in the controls. */
export function syncDocControls(): void {
  const doc = editor.doc;
  document.querySelectorAll<HTMLButtonElement>('.ratio-btn').forEach((b) => {
    b.classList.toggle('active', b.dataset.ratio === doc.ratio);
  });
  const pick = byId<HTMLInputElement>('bgColorPick');
  const text = byId<HTMLInputElement>('bgColorText');
  if (pick && /^#[0-9a-fA-F]{6}$/.test(doc.bgColor)) pick.value = doc.bgColor.toLowerCase();
  if (text) text.value = doc.bgColor;
  const lang = doc.dateLang === 'la' ? 'la' : 'th';
  document.querySelectorAll<HTMLInputElement>('input[name=dateLang]').forEach((r) => {
    r.checked = r.value === lang;
  });
}

/** Puts the Thai and Lao flags beside the date-language choice. */
export function fillDateLangFlags(): void {
  const flags = flagPictures();
  const th = byId<HTMLImageElement>('flagTh');
  const la = byId<HTMLImageElement>('flagLa');
  if (th && flags.th) th.src = flags.th;
  if (la && flags.la) la.src = flags.la;
}

export function bindDocPanel(actions: DocPanelActions): void {
  const ratios = byId('ratioButtons');
  if (ratios) {
    for (const key of Object.keys(RATIOS) as RatioKey[]) {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'ratio-btn';
      b.dataset.ratio = key;
      const strong = document.createElement('b');
      strong.textContent = key;
      b.append(strong, RATIOS[key].label);
      b.addEventListener('click', () => actions.setRatio(key));
      ratios.appendChild(b);
    }
  }
  const drop = byId('bgDrop');
  const file = byId<HTMLInputElement>('bgFile');
  if (drop && file) {
    drop.addEventListener('click', () => file.click());
    drop.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' || e.key === ' ') file.click();
    });
    file.addEventListener('change', () => {
      actions.loadBg(file.files?.[0]);
      file.value = '';
    });
    drop.addEventListener('dragover', (e) => {
      e.preventDefault();
      drop.classList.add('over');
    });
    drop.addEventListener('dragleave', () => drop.classList.remove('over'));
    drop.addEventListener('drop', (e) => {
      e.preventDefault();
      drop.classList.remove('over');
      actions.loadBg(e.dataTransfer?.files?.[0]);
    });
  }
  byId<HTMLInputElement>('bgColorPick')?.addEventListener('input', (e) => {
    actions.setBgColor((e.target as HTMLInputElement).value);
  });
  byId<HTMLInputElement>('bgColorText')?.addEventListener('change', (e) => {
    actions.setBgColor((e.target as HTMLInputElement).value);
  });
  byId('clearBgBtn')?.addEventListener('click', () => actions.clearBg());
  document.querySelectorAll<HTMLInputElement>('input[name=dateLang]').forEach((r) => {
    r.addEventListener('change', () => {
      if (r.checked) actions.setDateLang(r.value === 'la' ? 'la' : 'th');
    });
  });
}
