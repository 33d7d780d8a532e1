// The application frame: the sidebar, the view switch and the start of the pages.
import { loadSession, setCurrentUser } from './session';
import { runBeforeStart, runStartSteps } from './startSteps';
import { checkUpdate } from './update';
import { runEnterHooks, runLeaveHooks, type ViewId } from './viewHooks';

export const VIEW_IDS: readonly ViewId[] = ['editor', 'ai', 'templates', 'chat', 'summary', 'ledger'];

let curView: ViewId = 'editor';

export function CURVIEW(): ViewId {
  return curView;
}

export function switchView(id: ViewId): void {
  if (!VIEW_IDS.includes(id)) return;
  document.querySelectorAll<HTMLElement>('.side-item').forEach((item) => {
    item.classList.toggle('active', item.dataset.view === id);
  });
  for (const v of VIEW_IDS) {
    const section = document.getElementById('view-' + v);
    if (section) section.hidden = v !== id;
  }
  if (id === 'templates' || id === 'ai') runEnterHooks(id);
  curView = id;
  // The chat view's delayed steps check the current view, so this follows the change.
  if (id === 'chat') runEnterHooks('chat');
  else runLeaveHooks('chat');
  if (id === 'summary' || id === 'ledger') runEnterHooks(id);
}

export function startApp(name: string): void {
  setCurrentUser(name);
  const app = document.getElementById('app');
  if (app) app.hidden = false;
  switchView('editor');
  void checkUpdate();
  runStartSteps();
}

function setLogo(): void {
  const logo = (globalThis as { LOGO?: string }).LOGO;
  if (!logo) return;
  document.querySelectorAll<HTMLImageElement>('img.logo-img').forEach((img) => {
    img.src = logo;
  });
  const icon = document.getElementById('pageIcon') as HTMLLinkElement | null;
  if (icon) icon.href = logo;
}

/** The last step of loading: logo, current user, then the application. */
export async function boot(): Promise<void> {
  document.querySelectorAll<HTMLElement>('.side-item').forEach((item) => {
    item.addEventListener('click', () => switchView(item.dataset.view as ViewId));
  });
  setLogo();
  const [session] = await Promise.all([loadSession(), runBeforeStart()]);
  startApp(session.user);
  document.documentElement.dataset.ready = 'true';
}

