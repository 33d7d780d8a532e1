// The templates view joins the pages: its markup, its steps in the application's
// start, its re-render on entering, and its operations on the global scope.
import './templates.css';
import { beforeStart } from '../shell/startSteps';
import type { Subsystem } from '../shell/subsystem';
import {
  delMyTpl, delPreset, exportPack, exportPreset, exportTpl, importTplFile, makePreset, myTemplates, myTemplatesFull, presets,
  saveTemplate, seedDefaults, setRerender, storeBuiltinPictures, usePreset, useMyTpl,
} from './actions';
import { loadTemplate } from '../designer/openDoc';
import { readSmallPictures, smallPicturesRead, startPictureStore } from './pictureStore';
import { makeThumb } from './thumb';
import { readTplText } from './tplFile';
import { PRESET_KEY, TPL_KEY, readList, sweepUnusedPictures } from './tplStore';
import { fillTemplatesView, mountTemplatesView, type ViewActions } from './view';

/** Pictures of deleted templates are cleared away a while after start, off the start's path. */
const SWEEP_DELAY_MS = 10_000;
/** Thumbnails are read a moment after the designer is on screen, unless a list needs them sooner. */
const THUMBS_DELAY_MS = 1500;

const actions: ViewActions = {
  presets,
  mine: myTemplates,
  usePreset: (id) => void usePreset(id),
  exportPreset: (id) => void exportPreset(id),
  delPreset: (id) => void delPreset(id),
  useMine: (id) => void useMyTpl(id),
  makePreset: (id) => void makePreset(id),
  exportMine: (id) => void exportTpl(id),
  delMine: (id) => void delMyTpl(id),
  importFile: (file) => void importTplFile(file),
};

function section(): HTMLElement | null {
  return document.getElementById('view-templates');
}

function drawTemplatesView(): void {
  const s = section();
  if (!s) return;
  if (!s.querySelector('#tplBody')) mountTemplatesView(s, actions);
  fillTemplatesView(s, actions);
}

/**
 * Rebuilds the templates view from the two stores at once; cards whose thumbnails
 * are not read yet are drawn again when they are.
 */
export function renderTemplatesView(): void {
  drawTemplatesView();
  if (!smallPicturesRead()) void readSmallPictures().then(drawTemplatesView);
}

export { loadTemplate, makeThumb, myTemplatesFull, TPL_KEY, PRESET_KEY, readList };

function mount(): void {
  setRerender(renderTemplatesView);
  const s = section();
  if (s) mountTemplatesView(s, actions);
  // The start waits for the picture store to open (names only) before the views first draw.
  beforeStart(async () => {
    await startPictureStore();
    await storeBuiltinPictures();
  });
}

export const templates: Subsystem = {
  name: 'templates',
  mount,
  start: [
    ['seedTemplates', seedDefaults],
    ['templateList', () => {
      // A hidden list is drawn when its view is entered: 200 cards with their
      // thumbnails would otherwise cost the start for nothing on screen.
      if (section()?.hidden === false) renderTemplatesView();
      setTimeout(() => void readSmallPictures(), THUMBS_DELAY_MS);
      setTimeout(() => void sweepUnusedPictures(), SWEEP_DELAY_MS);
    }],
  ],
  enter: { templates: renderTemplatesView },
  globals: {
    makeThumb, saveTemplate, loadTemplate, useMyTpl, usePreset, delMyTpl, delPreset, makePreset,
    exportPack, exportTpl, exportPreset, importTplFile, seedDefaults, renderTemplatesView, myTemplatesFull,
    readTplText,
  },
};
