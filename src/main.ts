// The main script: each subsystem in order, then the boot step.
import { boot } from './shell';
import './designer';
import { initBooks } from './books';
import { initSlips } from './slips';

initBooks();
initSlips();

void boot();
