// The shell's operations on the page's global scope.
import './theme.css';
import { startFakeIP } from './fakeIp';
import { expose } from './globals';
import { closeModal, uiConfirm, uiPrompt } from './modal';
import { CURRENT_USER } from './session';
import { load, save } from './store';
import { toast } from './toast';
import { APP_VERSION, checkUpdate, doUpdateDownload } from './update';

expose({ load, save, toast, uiPrompt, uiConfirm, closeModal, checkUpdate, doUpdateDownload, startFakeIP, APP_VERSION });
Object.defineProperty(globalThis, 'CURRENT_USER', { get: CURRENT_USER, configurable: true });

export { boot, switchView, startApp } from './app';
