// Dialogs of the books that need more than a prompt or a yes/no (the calendar, the
// new-cycle choice) share the shell's modal area and its look.
import { closeModal } from '../shell/modal';

/** Replaces any shown modal with a card; a click beside the card closes it. */
export function openBooksModal(id: string, cardClass: string, onClose: () => void = () => {}): HTMLElement {
  closeModal();
  document.getElementById(id)?.remove();
  const backdrop = document.createElement('div');
  backdrop.id = id;
  backdrop.className = 'modal-backdrop';
  const card = document.createElement('div');
  card.className = 'modal-card ' + cardClass;
  backdrop.appendChild(card);
  backdrop.addEventListener('mousedown', (e) => {
    if (e.target !== backdrop) return;
    backdrop.remove();
    onClose();
  });
  (document.getElementById('modalRoot') ?? document.body).appendChild(backdrop);
  return card;
}
