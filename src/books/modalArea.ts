// Dialogs of the books that need more than a prompt or a yes/no (the calendar, the
// new-cycle choice) share the shell's modal area and its look.
import { closeModal, openModalCard } from '../shell/modal';

/** Replaces any shown modal with a card; a click beside the card closes it. */
export function openBooksModal(id: string, cardClass: string, onClose: () => void = () => {}): HTMLElement {
  return openModalCard(() => {
    closeModal();
    onClose();
  }, { id, cardClass });
}
