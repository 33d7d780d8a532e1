// The designer's "🎲 สุ่มเลข" button: new numbers for the working sheet.
import { toast } from '../shell/toast';
import { persist } from './docOps';
import { applySmartRandom, randomNotice } from '../sheet';
import { editor, renderDoc } from './state';
import { showStyle } from './stylePanel';

export function randomizeAll(): void {
  const featured = applySmartRandom(editor.doc.elements);
  renderDoc();
  showStyle();
  persist();
  toast(randomNotice(featured));
}
