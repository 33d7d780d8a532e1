// GDK's connection to the X server, shared by the X11 services.
#pragma once

#include <X11/Xlib.h>

namespace tavelon {

// GDK's X display, or nullptr when GDK does not run on X11 (a Wayland session).
Display* gdk_xdisplay();

}  // namespace tavelon
