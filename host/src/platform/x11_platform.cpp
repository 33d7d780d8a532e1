#include <gdk/gdkx.h>

#include "platform/x11_display.h"
#include "platform/x11_services.h"

namespace tavelon {

Display* gdk_xdisplay() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  return gdk_x11_display_get_xdisplay(display);
}

Platform& x11_platform() {
  static X11Windows windows;
  static XTestInput input;
  static GtkClipboardService clipboard;
  static X11Screen screen;
  static LinuxProcesses processes;
  static MainLoopClock clock;
  static Platform platform{windows, input, clipboard, screen, processes, clock};
  return platform;
}

}  // namespace tavelon
