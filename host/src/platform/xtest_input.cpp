#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "platform/x11_display.h"
#include "platform/x11_services.h"

namespace tavelon {

namespace {

void key(Display* dpy, KeySym sym, bool down) {
  const KeyCode code = XKeysymToKeycode(dpy, sym);
  if (code != 0) XTestFakeKeyEvent(dpy, code, down ? True : False, CurrentTime);
}

}  // namespace

void XTestInput::move_cursor(int x, int y) {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return;
  XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
  XFlush(dpy);
}

void XTestInput::left_click() {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return;
  XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  XFlush(dpy);
}

void XTestInput::ctrl_chord(char letter) {
  Display* dpy = gdk_xdisplay();
  if (!dpy || letter < 'a' || letter > 'z') return;
  const KeySym sym = XK_a + (letter - 'a');
  key(dpy, XK_Control_L, true);
  key(dpy, sym, true);
  key(dpy, sym, false);
  key(dpy, XK_Control_L, false);
  XFlush(dpy);
}

void XTestInput::press_enter() {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return;
  key(dpy, XK_Return, true);
  key(dpy, XK_Return, false);
  XFlush(dpy);
}

}  // namespace tavelon
