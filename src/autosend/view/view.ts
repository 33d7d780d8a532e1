// The auto tab of the AI view, drawn again after every change.
import { autoJobs, autoLogs } from '../autoStore';
import { h } from './dom';
import { openAutoJobModal, openImportFavModal } from './editor';
import { delAutoJob, setJobTime, testAutoJob, toggleAutoJob } from '../jobActions';
import { addLocalGroup, launchLinePC, localTestSend, removeLocalGroup, setLineMode, testLocalGroup } from '../lineActions';
import { lineMode } from '../lineMode';
import { displayName, flagMarkup, savedList, userTemplates } from '../outside';
import { setAutoDrawer } from '../redraw';
import { relay } from '../relay/relayState';
import {
  contactShop, disconnectLine, openConnectGuide, openConnectModal, openLinkGroupModal, refreshLineGroups, unlinkLineGroup,
} from '../relay/relayActions';
import { banner, centralPanel, connectPanel, localPanel, modeCards, ownPanel, type PanelActions } from './viewParts';
import { historyBlock, scheduleBlock, type JobActions } from './viewJobs';

const panelActions: PanelActions = {
  setMode: (m) => void setLineMode(m),
  launch: () => void launchLinePC(),
  testOpenChat: () => void localTestSend(),
  addLocal: () => void addLocalGroup(),
  testLocal: (n) => void testLocalGroup(n),
  removeLocal: (n) => void removeLocalGroup(n),
  connect: openConnectModal,
  guide: openConnectGuide,
  disconnect: () => void disconnectLine(),
  refresh: () => void refreshLineGroups(false),
  link: () => void openLinkGroupModal(),
  unlink: (id) => void unlinkLineGroup(id),
  contact: contactShop,
};

const SAFE_FLAG_SRC = /^(data:image\/|\/|[\w-]+\.(png|svg|webp)$)/i;

/** The catalogue's flag, kept only as a picture address or its plain text (the globe sign). */
function flag(lotto: string): HTMLElement | null {
  const html = flagMarkup(lotto);
  if (html === null) return null;
  const t = document.createElement('template');
  t.innerHTML = html;
  const img = t.content.querySelector('img');
  const src = img?.getAttribute('src') ?? '';
  if (img && SAFE_FLAG_SRC.test(src)) {
    const out = h('img', 'auto-flag');
    out.src = src;
    out.alt = '';
    return out;
  }
  const text = t.content.textContent?.trim() ?? '';
  return text ? h('span', 'auto-flag', text) : null;
}

const jobActions: JobActions = {
  edit: (id) => openAutoJobModal(id),
  importFav: openImportFavModal,
  toggle: toggleAutoJob,
  setTime: setJobTime,
  test: (id) => void testAutoJob(id),
  remove: (id) => void delAutoJob(id),
  displayName,
  flag,
};

export function renderAutoUI(container: HTMLElement): void {
  setAutoDrawer(renderAutoUI, container);
  const mode = lineMode();
  const root = h('div', 'auto-tab');
  root.append(banner(), modeCards(mode, panelActions));
  const schedule = () => {
    const now = new Date();
    root.append(scheduleBlock(autoJobs(), mode, userTemplates(), savedList().length, now, jobActions), historyBlock(autoLogs()));
  };
  if (mode === 'local') {
    root.append(localPanel(panelActions));
    schedule();
  } else if (mode === 'byo') {
    if (relay.lineOwnConnected) {
      root.append(ownPanel(panelActions));
      schedule();
    } else {
      root.append(connectPanel(panelActions));
    }
  } else {
    root.append(centralPanel(panelActions));
    schedule();
  }
  container.replaceChildren(root);
}
