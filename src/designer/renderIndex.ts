// The sheet renderer with its download and copy buttons, the animal bar, and the
// font and icon pickers: mounted into the designer's markup, put on the global
// scope, and filled at the application's start.
import './sheetTools.css';
import type { Subsystem } from '../shell/subsystem';
import { animalImg, animalLayout, animalLines, measureTextW, type AnimalSetShape } from '../sheet';
import { ensureWorkingFonts, renderBlob, renderWorking } from './workingRender';
import { addAnimalSet, changeAnimalImg, mountAnimalBar, renderAnimalGallery, setAnimalPattern } from './animalBar';
import { copyImage, exportImage, mountExportButtons } from './exportImage';
import { buildFontList, pickFont, toggleFontList } from './fontPicker';
import { addIcon, buildIconPicker } from './iconPicker';
import { lastFont } from './lastFont';

/** Fills the top bar's export buttons and the animal bar, once their mounts exist. */
export function mountSheetTools(): void {
  const exportMount = document.getElementById('exportButtonsMount');
  if (exportMount && !exportMount.hasChildNodes()) mountExportButtons(exportMount);
  const animalMount = document.getElementById('animalBarMount');
  if (animalMount && !animalMount.hasChildNodes()) mountAnimalBar(animalMount);
}

export const sheetTools: Subsystem = {
  name: 'sheetTools',
  // The designer's markup may be mounted after this part joins; the start fills
  // whatever is still empty.
  mount: mountSheetTools,
  start: [
    ['fontList', buildFontList],
    ['iconPicker', buildIconPicker],
    ['animalGallery', () => {
      mountSheetTools();
      renderAnimalGallery('');
    }],
  ],
  globals: {
    renderCanvas: renderWorking, renderBlob, exportImage, copyImage, ensureFontsLoaded: ensureWorkingFonts,
    animalImg, animalLines, measureTextW,
    animalLayout: (set: AnimalSetShape) => animalLayout(set, measureTextW),
    addAnimalSet, changeAnimalImg, renderAnimalGallery, setAnimalPattern,
    buildFontList, toggleFontList, pickFont, buildIconPicker, addIcon,
  },
  getters: { LAST_FONT: lastFont },
};
