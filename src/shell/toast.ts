// A short notice at the bottom of the window. A new notice replaces the shown one
// and restarts its time. A notice may offer one action (such as undoing a deletion);
// it then stays longer and takes clicks.
export const TOAST_MS = 2400;
export const ACTION_TOAST_MS = 6000;

export interface ToastAction {
  label: string;
  run: () => void;
}

let hideTimer: ReturnType<typeof setTimeout> | undefined;

function hide(el: HTMLElement): void {
  el.classList.remove('show', 'has-action');
  hideTimer = undefined;
}

export function toast(message: string, action?: ToastAction): void {
  const el = document.getElementById('toast');
  if (!el) return;
  if (action) {
    const text = document.createElement('span');
    text.textContent = message;
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'toast-action';
    button.textContent = action.label;
    button.addEventListener('click', () => {
      if (hideTimer !== undefined) clearTimeout(hideTimer);
      hide(el);
      el.replaceChildren();
      action.run();
    });
    el.replaceChildren(text, ' ', button);
  } else {
    el.textContent = message;
  }
  el.classList.add('show');
  el.classList.toggle('has-action', !!action);
  if (hideTimer !== undefined) clearTimeout(hideTimer);
  hideTimer = setTimeout(() => hide(el), action ? ACTION_TOAST_MS : TOAST_MS);
}
