// The designer's working state: the working document, the id counter, the sheet
// height and the selection. Other designer modules read and change it here and
// register how the stage redraws and how history records a change.
import { RATIOS, nextUid, ratioHeight, type SheetDoc } from '../sheet';

export interface EditorState {
  doc: SheetDoc;
  uid: number;
  canvasH: number;
  selIds: number[];
  selId: number | null;
}

export const editor: EditorState = {
  doc: { ratio: '1:1', bg: null, bgColor: '#222b45', elements: [] },
  uid: 1,
  canvasH: RATIOS['1:1'].h,
  selIds: [],
  selId: null,
};

/** Makes `doc` the working document: sheet height and id counter follow it. */
export function setWorkingDoc(doc: SheetDoc): void {
  editor.doc = doc;
  editor.canvasH = ratioHeight(doc.ratio);
  editor.uid = nextUid(doc);
}

export function takeUid(): number {
  return editor.uid++;
}

type Hook = () => void;
let stageRenderer: Hook | null = null;
let stageResizer: Hook | null = null;
let historyRecorder: Hook | null = null;
let historyDeferrer: Hook | null = null;

/** The stage registers how it redraws the document and fits itself to the window. */
export function setStageHooks(render: Hook, resize: Hook): void {
  stageRenderer = render;
  stageResizer = resize;
}

/** The edit history registers what records a snapshot after every stored change, and what records it after typing. */
export function setHistoryRecorder(record: Hook, defer: Hook): void {
  historyRecorder = record;
  historyDeferrer = defer;
}

export function renderDoc(): void {
  stageRenderer?.();
}

export function syncStage(): void {
  stageResizer?.();
}

export function recordHistory(): void {
  historyRecorder?.();
}

export function recordHistoryAfterTyping(): void {
  historyDeferrer?.();
}
