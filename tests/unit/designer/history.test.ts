// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { baseText } from '../../../src/sheet/doc/defaultLayout';
import type { SheetDoc } from '../../../src/sheet/doc/doc';
import { persist } from '../../../src/designer/docOps';
import { TYPING_PAUSE_MS, closeTypingStep, deferHistory, historyState, pushHistory, redo, resetHistory, undo } from '../../../src/designer/history';
import { editor, setHistoryRecorder, setWorkingDoc } from '../../../src/designer/state';
import { updSel } from '../../../src/designer/styleOps';

const doc = (): SheetDoc => ({
  ratio: '1:1', bg: null, bgColor: '#222b45',
  elements: [baseText(1, { text: 'a', x: 0 }), baseText(5, { text: 'b', x: 100 })],
});
const x = () => editor.doc.elements[0].x;
const firstText = () => (editor.doc.elements[0] as { text?: string }).text;
const stored = () => JSON.parse(localStorage.getItem('lotto_current') ?? 'null');

beforeEach(() => {
  localStorage.clear();
  setHistoryRecorder(pushHistory, deferHistory);
  resetHistory();
  setWorkingDoc(doc());
  editor.selIds = [];
  editor.selId = null;
  persist(); // the start-up snapshot
});

describe('edit history', () => {
  it('keeps 80 snapshots: after 80 changes undo stops at the first change', () => {
    for (let i = 1; i <= 80; i++) {
      editor.doc.elements[0].x = i;
      persist();
    }
    expect(historyState()).toEqual({ length: 80, hidx: 79 });
    for (let i = 0; i < 100; i++) undo();
    expect(x()).toBe(1);
    expect(historyState().hidx).toBe(0);
    expect(stored().elements[0].x).toBe(1);
    redo();
    expect(x()).toBe(2);
  });

  it('a change after undo drops the redo branch', () => {
    editor.doc.elements[0].x = 1;
    persist();
    editor.doc.elements[0].x = 2;
    persist();
    undo();
    expect(x()).toBe(1);
    editor.doc.elements[0].x = 9;
    persist();
    expect(historyState()).toEqual({ length: 3, hidx: 2 });
    redo();
    expect(x()).toBe(9);
    undo();
    expect(x()).toBe(1);
  });

  it('a persist without a real change adds nothing', () => {
    persist();
    persist();
    expect(historyState()).toEqual({ length: 1, hidx: 0 });
  });

  it('applying a snapshot records none, stores the document and resets the id counter', () => {
    editor.doc.elements.push(baseText(12, { text: 'c' }));
    editor.uid = 13;
    persist();
    undo();
    expect(historyState()).toEqual({ length: 2, hidx: 0 });
    expect(editor.uid).toBe(6);
    expect(stored().elements).toHaveLength(2);
  });

  it('undo after a deletion brings the elements back without selecting them', () => {
    editor.selIds = [1, 5];
    editor.selId = 5;
    editor.doc.elements = [];
    editor.selIds = [];
    editor.selId = null;
    persist();
    undo();
    expect(editor.doc.elements.map((e) => e.id)).toEqual([1, 5]);
    expect(editor.selIds).toEqual([]);
  });

  it('undo keeps the selection ids that still exist; a lost primary hands over to the last one left', () => {
    editor.doc.elements.push(baseText(7, { text: 'c' }));
    persist();
    editor.selIds = [1, 7];
    editor.selId = 7;
    undo();
    expect(editor.selIds).toEqual([1]);
    expect(editor.selId).toBe(1);
  });

  it('undo and redo buttons are disabled at the ends', () => {
    document.body.innerHTML = '<button id="undoBtn"></button><button id="redoBtn"></button>';
    const undoBtn = document.getElementById('undoBtn') as HTMLButtonElement;
    const redoBtn = document.getElementById('redoBtn') as HTMLButtonElement;
    editor.doc.elements[0].x = 3;
    persist();
    expect([undoBtn.disabled, redoBtn.disabled]).toEqual([false, true]);
    undo();
    expect([undoBtn.disabled, redoBtn.disabled]).toEqual([true, false]);
  });
});

describe('typing in the style panel', () => {
  afterEach(() => vi.useRealTimers());

  const typeWord = (word: string) => {
    for (let i = 1; i <= word.length; i++) updSel('text', word.slice(0, i));
  };

  it('a typed word is one step: undo returns the text from before the word', () => {
    vi.useFakeTimers();
    editor.selIds = [1];
    editor.selId = 1;
    typeWord('ใหม่');
    expect(stored().elements[0].text).toBe('ใหม่');
    expect(historyState()).toEqual({ length: 1, hidx: 0 });
    undo();
    expect(firstText()).toBe('a');
    redo();
    expect(firstText()).toBe('ใหม่');
  });

  it('a pause or leaving the field closes the step; the next word is a step of its own', () => {
    vi.useFakeTimers();
    editor.selIds = [1];
    editor.selId = 1;
    typeWord('ab');
    vi.advanceTimersByTime(TYPING_PAUSE_MS - 1);
    expect(historyState().length).toBe(1);
    vi.advanceTimersByTime(1);
    expect(historyState()).toEqual({ length: 2, hidx: 1 });
    typeWord('abcd');
    closeTypingStep();
    closeTypingStep();
    expect(historyState()).toEqual({ length: 3, hidx: 2 });
    undo();
    expect(firstText()).toBe('ab');
  });

  it('a change of another field right after typing is a step of its own', () => {
    vi.useFakeTimers();
    editor.selIds = [1];
    editor.selId = 1;
    typeWord('xy');
    updSel('color', '#ff0000');
    expect(historyState()).toEqual({ length: 3, hidx: 2 });
    vi.advanceTimersByTime(TYPING_PAUSE_MS * 2);
    expect(historyState().length).toBe(3);
    undo();
    expect(editor.doc.elements[0]).toMatchObject({ text: 'xy', color: '#FFD700' });
  });
});
