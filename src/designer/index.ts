// The designer view.
import { hasHost, invoke } from '../shell/host';
import { onStart } from '../shell/startSteps';

onStart('initEditor', () => {
  const view = document.getElementById('view-editor');
  if (view) view.textContent = 'designer';
  requestAnimationFrame(() => {
    if (hasHost()) invoke('page_ready', { what: 'designer' }).catch(() => undefined);
  });
});
