#include <glib.h>

#include "platform/x11_services.h"

namespace tavelon {

void MainLoopClock::pause(int ms) {
  if (ms <= 0) return;
  bool done = false;
  g_timeout_add(static_cast<guint>(ms), [](gpointer flag) -> gboolean {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
  }, &done);
  // Other sources keep running meanwhile: pastes of our clipboard, redraws, and
  // the bridge, which only queues new calls while one is running.
  while (!done) g_main_context_iteration(nullptr, TRUE);
}

}  // namespace tavelon
