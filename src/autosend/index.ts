// Auto-send joins the page: the scheduler's 20-second tick and the one-time quiet
// load of the linked groups start with the pages; the AI view draws the auto tab
// through `renderAutoUI`.
import './autosend.css';
import { CURRENT_USER } from '../shell/session';
import type { Subsystem } from '../shell/subsystem';
import { autoJobs, autoLog, autoLogs, lgKey, localGroups, modeKey, saveAutoJobs, saveLocalGroups } from './autoStore';
import { importFavJobs, openAutoJobModal, openImportFavModal, saveAutoJob } from './view/editor';
import { DOW_TH, daysLabel, jobDays, thDateStr, todayKey } from './schedule/jobs';
import { delAutoJob, setJobTime, testAutoJob, toggleAutoJob } from './jobActions';
import { addLocalGroup, launchLinePC, localTestSend, removeLocalGroup, setLineMode, testLocalGroup } from './lineActions';
import { lineMode } from './lineMode';
import { LINE_ERRS, lineCall, lineErrMsg, lineGroupName, relay } from './relay/relayState';
import {
  checkLinkDone, contactShop, copyWebhook, disconnectLine, openConnectGuide, openConnectModal, openExternal, openLinkGroupModal,
  refreshLineGroups, showLineBetaNotice, unlinkLineGroup,
} from './relay/relayActions';
import { autoSendJob, autoTick } from './sending';
import { renderAutoUI } from './view/view';

export const AUTO_TICK_MS = 20_000;
export const GROUPS_LOAD_DELAY_MS = 4_000;

function startTimers(): void {
  setInterval(() => void autoTick(), AUTO_TICK_MS);
  setTimeout(() => {
    if (CURRENT_USER()) void refreshLineGroups(true);
  }, GROUPS_LOAD_DELAY_MS);
}

export const autosend: Subsystem = {
  name: 'autosend',
  mount: startTimers,
  globals: {
    renderAutoUI, autoTick, autoSendJob, testAutoJob, openAutoJobModal, saveAutoJob, setJobTime, toggleAutoJob, delAutoJob,
    openImportFavModal, importFavJobs, autoJobs, saveAutoJobs, autoLogs, autoLog, jobDays, daysLabel, todayKey, thDateStr, DOW_TH,
    setLineMode, lineModeKey: modeKey, lgKey, localGroups, saveLocalGroups, addLocalGroup, removeLocalGroup, testLocalGroup,
    launchLinePC, localTestSend, LINE_ERRS, lineCall, lineErrMsg, lineGroupName, refreshLineGroups, openConnectModal,
    disconnectLine, openConnectGuide, copyWebhook, openLinkGroupModal, checkLinkDone, unlinkLineGroup, showLineBetaNotice,
    contactShop, openExternal,
  },
  getters: {
    lineMode,
    lineGroups: () => relay.lineGroups,
    lineCredits: () => relay.lineCredits,
    lineSlots: () => relay.lineSlots,
    lineOwnConnected: () => relay.lineOwnConnected,
    lineLoaded: () => relay.lineLoaded,
    lineLoadErr: () => relay.lineLoadErr,
  },
};
