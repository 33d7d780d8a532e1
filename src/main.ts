// The main script: each subsystem in order, then the boot step.
import { boot } from './shell';
import './designer';

void boot();
