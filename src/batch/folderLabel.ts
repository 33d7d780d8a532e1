// Batch mode's folder label: the chosen folder's name, or that none is chosen.
import { folderBaseName } from './output';
import { ai } from './state';
import { AI_TEXT } from './texts';

export function refreshFolderLabel(): void {
  const label = document.getElementById('aiFolderLabel');
  if (label) label.textContent = ai.batchDir ? AI_TEXT.folderLabel(folderBaseName(ai.batchDir)) : AI_TEXT.noFolder;
}
