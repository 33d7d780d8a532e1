// The main script: each subsystem in order, then the boot step.
import { boot } from './shell';
import './designer';
import './templates';
import { initBooks } from './books';

initBooks();

void boot();
