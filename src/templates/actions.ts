// The operations of the templates view: save the working document as a template,
// open, delete, make a preset, export and import template files, and seed the
// built-in templates at start.
import { uiConfirm, uiPrompt } from '../shell/modal';
import { CURRENT_USER } from '../shell/session';
import { load, save } from '../shell/store';
import { toast } from '../shell/toast';
import { builtinTemplates, firstBuiltinDoc } from '../sheet';
import { downloadBlob } from '../shell/download';
import { KEYS } from '../shell/keys';
import { docTitleText, loadTemplate, workingDoc } from '../designer/openDoc';
import { readSmallPictures, storePictures } from './pictureStore';
import {
  copyJson, findById, freeId, openTitle, ownRecords, presetRecords, seedLists, usableBuiltins, type TemplateRecord,
} from './records';
import { makeThumb } from './thumb';
import { TPL_MSG } from './texts';
import { importedNotice, importedRecord, packFileName, packText, readTplText } from './tplFile';
import { PRESET_KEY, TPL_KEY, appendRecord, readList, readStored, withAllPictures, writeStored } from './tplStore';

const EXPORT_RELEASE_MS = 1500;

type Rerender = () => void;
let rerender: Rerender = () => undefined;

/** The view registers how it is rebuilt after a change. */
export function setRerender(fn: Rerender): void {
  rerender = fn;
}

/** The current user's own templates, pictures in place. */
export function myTemplates(): TemplateRecord[] {
  return ownRecords(readList(TPL_KEY), CURRENT_USER());
}

export function presets(): TemplateRecord[] {
  return presetRecords(readList(PRESET_KEY));
}

export async function saveTemplate(): Promise<void> {
  const title = docTitleText();
  const name = await uiPrompt({
    title: TPL_MSG.saveTitle,
    label: TPL_MSG.saveLabel,
    value: title || TPL_MSG.saveDefaultName,
    okText: TPL_MSG.saveOk,
  });
  if (name === null || name === '') return;
  toast(TPL_MSG.saving);
  const doc = copyJson(workingDoc());
  let thumb: string;
  try {
    thumb = await makeThumb(doc);
  } catch (e) {
    console.error('thumbnail failed', e);
    toast(TPL_MSG.thumbFailed);
    return;
  }
  const owner = CURRENT_USER();
  const { ok } = await appendRecord(TPL_KEY, [thumb, doc], (stored) => ({
    id: freeId(stored, Date.now()), name, owner, thumb, doc, title,
  }));
  if (!ok) {
    toast(TPL_MSG.saveFull);
    return;
  }
  toast(TPL_MSG.saved);
  rerender();
}

/** The stored own record / preset of that id with all its pictures, or null. */
async function fullRecord(key: string, id: number): Promise<TemplateRecord | null> {
  const stored = readStored(key);
  const rec = findById(key === TPL_KEY ? ownRecords(stored, CURRENT_USER()) : presetRecords(stored), id);
  return rec ? withAllPictures(rec) : null;
}

/** The current user's own templates with all their pictures (for making sheets from them). */
export async function myTemplatesFull(): Promise<TemplateRecord[]> {
  await readSmallPictures();
  return withAllPictures(ownRecords(readStored(TPL_KEY), CURRENT_USER()));
}

export async function useMyTpl(id: number): Promise<void> {
  const rec = await fullRecord(TPL_KEY, id);
  if (rec) loadTemplate(rec.doc, openTitle(rec, false));
}

export async function usePreset(id: number): Promise<void> {
  const rec = await fullRecord(PRESET_KEY, id);
  if (rec) loadTemplate(rec.doc, openTitle(rec, true));
}

async function deleteFrom(key: string, id: number, question: string): Promise<void> {
  if (!(await uiConfirm({ msg: question, okText: TPL_MSG.deleteOk, danger: true }))) return;
  const stored = readStored(key);
  const user = CURRENT_USER();
  // Only the current user's own templates can be deleted from this view.
  const i = stored.findIndex((r) => !!r && typeof r === 'object' && (r as TemplateRecord).id === id
    && (key !== TPL_KEY || (r as TemplateRecord).owner === user));
  if (i < 0) return;
  writeStored(key, [...stored.slice(0, i), ...stored.slice(i + 1)]);
  rerender();
}

export function delMyTpl(id: number): Promise<void> {
  return deleteFrom(TPL_KEY, id, TPL_MSG.confirmDelMine);
}

export function delPreset(id: number): Promise<void> {
  return deleteFrom(PRESET_KEY, id, TPL_MSG.confirmDelPreset);
}

export async function makePreset(id: number): Promise<void> {
  const user = CURRENT_USER();
  const found = findById(ownRecords(readStored(TPL_KEY), user), id);
  if (!found) return;
  const name = await uiPrompt({ title: TPL_MSG.presetPrompt, value: found.name || TPL_MSG.presetDefaultName });
  if (name === null || name === '') return;
  // Read again after the question: the record may have gone meanwhile.
  const rec = findById(ownRecords(readStored(TPL_KEY), user), id);
  if (!rec) return;
  const list = readStored(PRESET_KEY);
  const preset: TemplateRecord = {
    id: freeId(list, Date.now()), name, thumb: rec.thumb, doc: copyJson(rec.doc), title: rec.title,
  };
  writeStored(PRESET_KEY, [...list, preset]);
  toast(TPL_MSG.presetAdded(name));
  rerender();
}

/** Downloads a record as a template file. */
export function exportPack(rec: TemplateRecord): void {
  const blob = new Blob([packText(rec)], { type: 'application/json' });
  downloadBlob(blob, packFileName(rec.name), EXPORT_RELEASE_MS);
  toast(TPL_MSG.exported);
}

export async function exportTpl(id: number): Promise<void> {
  const rec = await fullRecord(TPL_KEY, id);
  if (rec) exportPack(rec);
}

export async function exportPreset(id: number): Promise<void> {
  const rec = await fullRecord(PRESET_KEY, id);
  if (rec) exportPack(rec);
}

/** Reads a chosen template file into a new own template. */
export async function importTplFile(file: Blob | null | undefined): Promise<void> {
  if (!file) return;
  let text: string;
  try {
    text = await file.text();
  } catch {
    toast(TPL_MSG.unreadable);
    return;
  }
  const read = readTplText(text);
  if (!read.ok) {
    toast(read.message);
    return;
  }
  const user = CURRENT_USER();
  const { ok } = await appendRecord(TPL_KEY, [read.file.thumb, read.doc], (stored) =>
    importedRecord(read, stored, Date.now(), user));
  if (!ok) {
    toast(TPL_MSG.importFull);
    return;
  }
  toast(importedNotice(read));
  rerender();
}

/** Writes the built-ins' pictures to the picture store, so that seeding can refer to them. */
export function storeBuiltinPictures(): Promise<void> {
  return storePictures(usableBuiltins(builtinTemplates()).map((b) => [b.thumb, b.doc]));
}

/** Puts back missing built-in presets and seeded copies; makes the first built-in the working sheet once. */
export function seedDefaults(): void {
  const builtins = usableBuiltins(builtinTemplates());
  if (!builtins.length) return;
  const seeded = seedLists({
    builtins,
    presets: readStored(PRESET_KEY),
    templates: readStored(TPL_KEY),
    user: CURRENT_USER(),
    now: Date.now(),
    random: Math.random,
  });
  if (seeded.presetsAdded) writeStored(PRESET_KEY, seeded.presets);
  if (seeded.templatesAdded) writeStored(TPL_KEY, seeded.templates);
  const first = firstBuiltinDoc();
  if (first && load<unknown>(KEYS.defaultV1, false) !== true) {
    save(KEYS.current, copyJson(first));
    save(KEYS.defaultV1, true);
  }
}
