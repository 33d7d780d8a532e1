// The themed modal: one card at a time over the whole window. Opening a modal while
// another is shown replaces it (the replaced one answers as if cancelled).

export interface PromptOptions {
  title?: string;
  label?: string;
  value?: string;
  placeholder?: string;
  okText?: string;
  /** Several lines (one item per line): Enter starts a new line, Ctrl+Enter answers. */
  multiline?: boolean;
}

export interface ConfirmOptions {
  title?: string;
  msg?: string;
  okText?: string;
  danger?: boolean;
}

let dismissShown: (() => void) | null = null;

function modalRoot(): HTMLElement {
  let root = document.getElementById('modalRoot');
  if (!root) {
    root = document.createElement('div');
    root.id = 'modalRoot';
    document.body.appendChild(root);
  }
  return root;
}

/** Removes whatever modal is shown. */
export function closeModal(): void {
  const dismiss = dismissShown;
  dismissShown = null;
  modalRoot().replaceChildren();
  dismiss?.();
}

function el<K extends keyof HTMLElementTagNameMap>(tag: K, cls: string, text?: string): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  if (cls) node.className = cls;
  if (text !== undefined) node.textContent = text;
  return node;
}

export interface CardOptions {
  /** id of the backdrop, for views that look their dialog up */
  id?: string;
  /** further classes of the card */
  cardClass?: string;
}

/**
 * Replaces any shown modal with a backdrop and an empty card and gives the card;
 * `onBackdrop` runs for a press on the backdrop outside the card.
 */
export function openModalCard(onBackdrop: () => void, opts: CardOptions = {}): HTMLElement {
  closeModal();
  const backdrop = el('div', 'modal-backdrop');
  if (opts.id) backdrop.id = opts.id;
  const card = el('div', opts.cardClass ? 'modal-card ' + opts.cardClass : 'modal-card');
  backdrop.appendChild(card);
  backdrop.addEventListener('mousedown', (e) => {
    if (e.target === backdrop) onBackdrop();
  });
  modalRoot().appendChild(backdrop);
  return card;
}

function buttonRow(cancel: () => void, ok: () => void, okText: string, danger = false): HTMLElement {
  const row = el('div', 'modal-buttons');
  const cancelBtn = el('button', 'btn ghost modal-cancel', 'ยกเลิก');
  const okBtn = el('button', danger ? 'btn ghost modal-ok danger-text' : 'btn primary modal-ok', okText);
  cancelBtn.type = okBtn.type = 'button';
  cancelBtn.addEventListener('click', cancel);
  okBtn.addEventListener('click', ok);
  row.append(cancelBtn, okBtn);
  return row;
}

/**
 * Opens a card and answers once: `build` fills the card and gets `finish`; a click
 * on the backdrop, or another modal replacing this one, answers `cancelled`.
 */
function ask<T>(cancelled: T, build: (card: HTMLElement, finish: (answer: T) => void) => void): Promise<T> {
  return new Promise((resolve) => {
    let settled = false;
    const finish = (answer: T) => {
      if (settled) return;
      settled = true;
      dismissShown = null;
      modalRoot().replaceChildren();
      resolve(answer);
    };
    const card = openModalCard(() => finish(cancelled));
    dismissShown = () => finish(cancelled);
    build(card, finish);
  });
}

/** Asks for a line of text: the text as typed (not trimmed), or null when cancelled. */
export function uiPrompt(opts: PromptOptions = {}): Promise<string | null> {
  return ask<string | null>(null, (card, finish) => {
    card.appendChild(el('h3', 'modal-title', opts.title ?? ''));
    if (opts.label) card.appendChild(el('p', 'modal-label', opts.label));
    let input: HTMLInputElement | HTMLTextAreaElement;
    if (opts.multiline) {
      input = el('textarea', 'modal-input modal-lines');
      input.rows = 5;
    } else {
      input = el('input', 'modal-input');
      input.type = 'text';
    }
    input.value = opts.value ?? '';
    input.placeholder = opts.placeholder ?? '';
    (input as HTMLElement).addEventListener('keydown', (e) => {
      if (e.key === 'Enter' && !e.isComposing && (!opts.multiline || e.ctrlKey)) {
        e.preventDefault();
        finish(input.value);
      } else if (e.key === 'Escape') {
        e.preventDefault();
        finish(null);
      }
    });
    card.appendChild(input);
    card.appendChild(buttonRow(() => finish(null), () => finish(input.value), opts.okText ?? 'ตกลง'));
    input.focus();
    input.select();
  });
}

/** Asks yes or no; no keyboard shortcuts. */
export function uiConfirm(opts: ConfirmOptions = {}): Promise<boolean> {
  return ask(false, (card, finish) => {
    card.appendChild(el('h3', 'modal-title', opts.title ?? 'ยืนยัน'));
    if (opts.msg) card.appendChild(el('p', 'modal-msg', opts.msg));
    card.appendChild(buttonRow(() => finish(false), () => finish(true), opts.okText ?? 'ยืนยัน', !!opts.danger));
  });
}
