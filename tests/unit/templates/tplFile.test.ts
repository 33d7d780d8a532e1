import { describe, expect, it } from 'vitest';
import { importedNotice, importedRecord, packFileName, packText, readTplText } from '../../../src/templates/tplFile';
import type { TemplateRecord } from '../../../src/templates/records';

const doc = { ratio: '1:1', bg: null, bgColor: '#222b45', elements: [] };
const rec = (over: Partial<TemplateRecord> = {}): TemplateRecord =>
  ({ id: 5, name: 'n', owner: 'u', thumb: 'data:image/jpeg;base64,AA', doc, title: 't', ...over });

describe('export', () => {
  it.each([
    ['a/b:c', 'a_b_c.lottotpl'],
    ['', 'template.lottotpl'],
    [undefined, 'template.lottotpl'],
    ['\\/:*?"<>|', '_________.lottotpl'],
    ['หวยลาว 1.5', 'หวยลาว 1.5.lottotpl'],
  ])('the file of a template named %j is %s', (name, file) => expect(packFileName(name)).toBe(file));

  it('writes compact JSON with the keys in file order, without owner or id', () => {
    const text = packText(rec());
    expect(text).toBe('{"_type":"kirrowa-template","v":1,"name":"n","title":"t","thumb":"data:image/jpeg;base64,AA","doc":' + JSON.stringify(doc) + '}');
  });

  it('omits the title key of a record without title', () => {
    expect(Object.keys(JSON.parse(packText(rec({ title: undefined }))))).toEqual(['_type', 'v', 'name', 'thumb', 'doc']);
  });
});

describe('import acceptance', () => {
  const ok = (o: unknown) => readTplText(JSON.stringify(o));
  it.each([
    ['a marked file', { _type: 'kirrowa-template', v: 9, name: 'x', doc }, true],
    ['an unmarked file with doc.elements', { doc }, true],
    ['a bare record with id and owner', { id: 1, owner: 'x', name: 'r', doc }, true],
    ['doc.elements not an array', { _type: 'kirrowa-template', doc: { elements: {} } }, false],
    ['a marked file without doc', { _type: 'kirrowa-template' }, false],
    ['an unmarked empty doc', { doc: {} }, false],
    ['doc as an array', { doc: [1] }, false],
    ['a JSON array', [{ doc }], false],
    ['a JSON number', 5, false],
    ['JSON null', null, false],
  ])('%s: accepted %s', (_what, file, accepted) => {
    const r = ok(file);
    expect(r.ok).toBe(accepted);
    if (!r.ok) expect(r.message).toBe('⚠️ ไม่ใช่ไฟล์เท็มเพลตที่ถูกต้อง');
  });

  it.each(['{oops', '', 'NaN', '<html>'])('unparsable %j gets the unreadable message', (text) => {
    expect(readTplText(text)).toEqual({ ok: false, message: '⚠️ ไฟล์ไม่ถูกต้อง (อ่านไม่ได้)' });
  });

  it('keeps a __proto__ key as data, never as a prototype', () => {
    const r = readTplText('{"__proto__":{"polluted":1},"doc":{"elements":[],"__proto__":{"x":1}}}');
    expect(r.ok).toBe(true);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });
});

describe('imported record', () => {
  const read = (file: Record<string, unknown>) => {
    const r = readTplText(JSON.stringify({ doc, ...file }));
    if (!r.ok) throw new Error('refused');
    return r;
  };

  it.each([
    ['name and title', { name: 'N', title: 'T' }, 'N', 'T', '"N"'],
    ['a name only', { name: 'N' }, 'N', 'N', '"N"'],
    ['neither', {}, 'เท็มเพลตนำเข้า', '', '""'],
    ['a name that is not text', { name: 7, title: ['x'] }, 'เท็มเพลตนำเข้า', '', '""'],
  ])('%s', (_what, file, name, title, shown) => {
    const r = importedRecord(read(file), [], 1000, 'me');
    expect([r.name, r.title, r.owner]).toEqual([name, title, 'me']);
    expect(importedNotice(read(file))).toBe('✅ นำเข้าเท็มเพลต ' + shown + ' แล้ว');
  });

  it('ignores id and owner of the file and takes the document unchanged', () => {
    const strange = { ratio: '9:9', elements: [{ weird: true }], extra: 1 };
    const r = readTplText(JSON.stringify({ id: 1, owner: 'other', doc: strange }));
    if (!r.ok) throw new Error('refused');
    const made = importedRecord(r, [], 1234, 'me');
    expect([made.id, made.owner]).toEqual([1234, 'me']);
    expect(made.doc).toEqual(strange);
  });

  it.each([
    ['data:image/jpeg;base64,AA', 'data:image/jpeg;base64,AA'],
    ['http://127.0.0.1/x.png', ''],
    ['javascript:alert(1)', ''],
    [42, ''],
  ])('thumbnail %j is kept as %j', (thumb, kept) => {
    expect(importedRecord(read({ thumb }), [], 1, 'me').thumb).toBe(kept);
  });

  it('the same file imported twice in one millisecond gives two records', () => {
    const first = importedRecord(read({ name: 'A' }), [], 1000, 'me');
    const second = importedRecord(read({ name: 'A' }), [first], 1000, 'me');
    expect(second.id).not.toBe(first.id);
  });
});
