import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { KEYS, STORAGE_KEYS, lineModeKey, localGroupsKey } from '../../../src/shell/keys';

const root = resolve(__dirname, '../../..');

function tsFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((n) => {
    const p = join(dir, n);
    return statSync(p).isDirectory() ? tsFiles(p) : n.endsWith('.ts') ? [p] : [];
  });
}

describe('the table of storage keys', () => {
  it('lists every key once, each beginning with lotto_', () => {
    const keys = STORAGE_KEYS.map((k) => k.key);
    expect(new Set(keys).size).toBe(keys.length);
    expect(keys.filter((k) => !k.startsWith('lotto_'))).toEqual([]);
    expect(Object.values(KEYS).filter((k) => !keys.includes(k))).toEqual([]);
  });

  it('adds the current user name to per-user keys', () => {
    expect([lineModeKey('somchai'), localGroupsKey('somchai')]).toEqual(['lotto_linemode_somchai', 'lotto_localgroups_somchai']);
  });

  it('is the only place the pages spell a key', () => {
    const spelled = tsFiles(join(root, 'src'))
      .filter((f) => !f.endsWith(join('shell', 'keys.ts')))
      .flatMap((f) => readFileSync(f, 'utf8').split('\n').map((line, i) => ({ f, i, line })))
      .filter(({ line }) => /['"`]lotto_\w*['"`]/.test(line) && !line.trim().startsWith('//'))
      .map(({ f, i, line }) => `${relative(root, f)}:${i + 1}: ${line.trim()}`);
    expect(spelled).toEqual([]);
  });
});
