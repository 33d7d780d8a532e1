// Runs every benchmark of bench/ in turn and prints its figures.
import { readdirSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const files = readdirSync(here).filter((f) => f.endsWith('.mjs') && f !== 'run.mjs' && f !== 'support.mjs').sort((a, b) =>
  a === 'startup.mjs' ? -1 : b === 'startup.mjs' ? 1 : a.localeCompare(b));
let failed = false;
for (const f of files) {
  console.log(`\n== ${f.replace('.mjs', '')} ==`);
  const { spawnSync } = await import('node:child_process');
  const r = spawnSync(process.execPath, [`${here}/${f}`], { stdio: 'inherit' });
  if (r.status !== 0) failed = true;
}
process.exit(failed ? 1 : 0);
