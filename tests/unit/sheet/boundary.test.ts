// The sheet core runs without the views: nothing it loads, directly or through
// other modules, comes from the designer or another view, and it never reaches
// into a view's markup.
import { readFileSync, readdirSync, statSync, existsSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

const root = resolve(__dirname, '../../..');
const sheetDir = join(root, 'src/sheet');
/** Modules outside the core that it may load: the key-value store, its key table and text formats. */
const ALLOWED_OUTSIDE = [
  'src/shell/store.ts', 'src/shell/damaged.ts', 'src/shell/dict.ts', 'src/shell/keys.ts', 'src/shell/format.ts',
];
/** Ways into a view's markup or the page's layout, which the core must not take. */
const VIEW_DOM = /\b(getElementById|querySelector(All)?|getElementsBy\w+|innerHTML|outerHTML|insertAdjacentHTML)\b|document\.(body|forms|activeElement)\b/;

function tsFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((n) => {
    const p = join(dir, n);
    return statSync(p).isDirectory() ? tsFiles(p) : n.endsWith('.ts') ? [p] : [];
  });
}

/** Relative specifiers of every static, side-effect and dynamic import and re-export. */
function importSpecifiers(source: string): string[] {
  const out: string[] = [];
  const re = /(?:\bfrom\s*|\bimport\s*\(?\s*)(['"])([^'"]+)\1/g;
  for (let m = re.exec(source); m; m = re.exec(source)) out.push(m[2]);
  return out;
}

function resolveSpec(from: string, spec: string): string | null {
  if (!spec.startsWith('.')) return null; // a package
  const base = resolve(dirname(from), spec);
  for (const p of [base, base + '.ts', join(base, 'index.ts')]) if (existsSync(p) && statSync(p).isFile()) return p;
  return base;
}

/** Every project file the core loads, with the file that loads it. */
function reached(): Map<string, string> {
  const seen = new Map<string, string>();
  const queue = tsFiles(sheetDir);
  for (const f of queue) seen.set(f, f);
  while (queue.length) {
    const f = queue.pop()!;
    for (const spec of importSpecifiers(readFileSync(f, 'utf8'))) {
      const p = resolveSpec(f, spec);
      if (!p || seen.has(p)) continue;
      seen.set(p, f);
      if (p.endsWith('.ts') && existsSync(p)) queue.push(p);
    }
  }
  return seen;
}

describe('the sheet core', () => {
  it('finds imports of every form', () => {
    expect(importSpecifiers(`import a from './a';\nimport { b } from "../b";\nimport './c.css';\nexport * from './d';\nconst e = import('./e');`))
      .toEqual(['./a', '../b', './c.css', './d', './e']);
  });

  it('loads nothing outside itself but the store', () => {
    const outside = [...reached()]
      .filter(([p]) => !p.startsWith(sheetDir + '/'))
      .map(([p, by]) => `${relative(root, p)} (from ${relative(root, by)})`)
      .filter((line) => !ALLOWED_OUTSIDE.some((a) => line.startsWith(a + ' ')));
    expect(outside).toEqual([]);
  });

  it('reaches into no view markup', () => {
    const offenders = [...reached().keys()]
      .filter((p) => p.endsWith('.ts') && existsSync(p))
      .flatMap((p) => readFileSync(p, 'utf8').split('\n').map((line, i) => [p, i + 1, line] as const))
      .filter(([, , line]) => !line.trim().startsWith('//') && VIEW_DOM.test(line))
      .map(([p, n, line]) => `${relative(root, p)}:${n}: ${line.trim()}`);
    expect(offenders).toEqual([]);
  });
});
