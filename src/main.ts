// The main script: each subsystem joins the page in order, then the boot step.
import { boot, joinPage, shell, type Subsystem } from './shell';
import { designer } from './designer';
import { templates } from './templates';
import { batch } from './batch';
import { initBooks } from './books';
import { initSlips } from './slips';
import { chat } from './chat';
import { autosend } from './autosend';

const SUBSYSTEMS: readonly Subsystem[] = [
  shell,
  ...designer,
  templates,
  batch,
  // The books mount their views and name their operations themselves.
  { name: 'books', mount: initBooks },
  { name: 'slips', mount: initSlips },
  chat,
  autosend,
];

for (const sub of SUBSYSTEMS) joinPage(sub);

void boot();
