// The shell joins the page first: its operations on the global scope.
import './theme.css';
import { CURVIEW, startApp, switchView } from './app';
import { closeModal, uiConfirm, uiPrompt } from './modal';
import { CURRENT_USER } from './session';
import { load, save } from './store';
import { onDamagedKept } from './damaged';
import type { Subsystem } from './subsystem';
import { toast } from './toast';
import { APP_VERSION, checkUpdate, doUpdateDownload } from './update';

onDamagedKept(toast);

export const shell: Subsystem = {
  name: 'shell',
  globals: {
    load, save, toast, uiPrompt, uiConfirm, closeModal, checkUpdate, doUpdateDownload, APP_VERSION,
    switchView, startApp,
  },
  getters: { CURRENT_USER, CURVIEW },
};

export { boot, switchView, startApp } from './app';
export { joinPage, type Subsystem } from './subsystem';
