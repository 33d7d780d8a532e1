#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <cstring>

#include "platform/x11_display.h"
#include "platform/x11_services.h"

namespace tavelon {

namespace {

// X errors for windows that vanish while we look at them are expected; they must
// not reach GDK's handler, which would end the program.
class ErrorTrap {
 public:
  ErrorTrap() : display_(gdk_display_get_default()) { gdk_x11_display_error_trap_push(display_); }
  ~ErrorTrap() { gdk_x11_display_error_trap_pop_ignored(display_); }

 private:
  GdkDisplay* display_;
};

Atom atom(Display* dpy, const char* name) { return XInternAtom(dpy, name, False); }

// The raw items of a window property; format-32 items arrive as longs.
struct Property {
  Atom type = None;
  int format = 0;
  std::vector<unsigned char> bytes;
  unsigned long count = 0;

  std::vector<unsigned long> longs() const {
    std::vector<unsigned long> out(count);
    if (format == 32) std::memcpy(out.data(), bytes.data(), count * sizeof(long));
    return out;
  }
};

std::optional<Property> read_property(Display* dpy, Window w, Atom name, Atom type) {
  ErrorTrap trap;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(dpy, w, name, 0, 1 << 20, False, type, &actual, &format, &count, &after, &data);
  if (status != Success || actual == None || !data) {
    if (data) XFree(data);
    return std::nullopt;
  }
  const size_t unit = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
  Property p{actual, format, std::vector<unsigned char>(data, data + count * unit), count};
  XFree(data);
  return p;
}

std::optional<unsigned long> read_cardinal(Display* dpy, Window w, const char* name, Atom type = XA_CARDINAL) {
  auto p = read_property(dpy, w, atom(dpy, name), type);
  if (!p || p->format != 32 || p->count < 1) return std::nullopt;
  return p->longs()[0];
}

// ICCCM WM_STATE: 1 normal, 3 iconic; nothing for windows the manager does not manage.
std::optional<unsigned long> wm_state(Display* dpy, Window w) {
  const Atom name = atom(dpy, "WM_STATE");
  return read_cardinal(dpy, w, "WM_STATE", name);
}

bool has_net_state(Display* dpy, Window w, const char* state) {
  auto p = read_property(dpy, w, atom(dpy, "_NET_WM_STATE"), XA_ATOM);
  if (!p || p->format != 32) return false;
  const Atom wanted = atom(dpy, state);
  for (unsigned long a : p->longs())
    if (a == wanted) return true;
  return false;
}

bool window_manager_running(Display* dpy) {
  return read_cardinal(dpy, DefaultRootWindow(dpy), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).has_value();
}

void send_root_message(Display* dpy, Window w, const char* type, long l0, long l1 = 0, long l2 = 0) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = atom(dpy, type);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = l0;
  ev.xclient.data.l[1] = l1;
  ev.xclient.data.l[2] = l2;
  XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

}  // namespace

std::vector<WindowId> X11Windows::top_level_windows() {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return {};
  const Window root = DefaultRootWindow(dpy);
  std::vector<WindowId> out;
  if (auto list = read_property(dpy, root, atom(dpy, "_NET_CLIENT_LIST"), XA_WINDOW); list && list->format == 32) {
    for (unsigned long w : list->longs()) out.push_back(w);
    return out;
  }
  // No window manager: the root's children are the top-level windows.
  ErrorTrap trap;
  Window root_back = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(dpy, root, &root_back, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n; ++i) out.push_back(children[i]);
    if (children) XFree(children);
  }
  return out;
}

bool X11Windows::is_visible(WindowId w) {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return false;
  XWindowAttributes attrs{};
  {
    ErrorTrap trap;
    if (!XGetWindowAttributes(dpy, w, &attrs)) return false;
  }
  if (attrs.map_state == IsViewable) return true;
  // Minimised windows, and windows on another desktop, are unmapped but still shown
  // to the user (taskbar, desktop switcher).
  const auto state = wm_state(dpy, w);
  return (state && (*state == NormalState || *state == IconicState)) || has_net_state(dpy, w, "_NET_WM_STATE_HIDDEN");
}

std::string X11Windows::title(WindowId w) {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return {};
  if (auto p = read_property(dpy, w, atom(dpy, "_NET_WM_NAME"), atom(dpy, "UTF8_STRING")); p && p->format == 8)
    return std::string(p->bytes.begin(), p->bytes.end());
  ErrorTrap trap;
  XTextProperty text{};
  std::string out;
  if (XGetWMName(dpy, w, &text) && text.value) {
    char** list = nullptr;
    int n = 0;
    if (Xutf8TextPropertyToTextList(dpy, &text, &list, &n) >= Success && list) {
      if (n > 0 && list[0]) out = list[0];
      XFreeStringList(list);
    }
    XFree(text.value);
  }
  return out;
}

bool X11Windows::has_owner(WindowId w) {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return false;
  ErrorTrap trap;
  Window owner = None;
  return XGetTransientForHint(dpy, w, &owner) && owner != None;
}

int X11Windows::process_id(WindowId w) {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return 0;
  const auto pid = read_cardinal(dpy, w, "_NET_WM_PID");
  return pid ? static_cast<int>(*pid) : 0;
}

std::optional<Rect> X11Windows::rect(WindowId w) {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return std::nullopt;
  XWindowAttributes attrs{};
  int x = 0, y = 0;
  {
    ErrorTrap trap;
    Window child = None;
    if (!XGetWindowAttributes(dpy, w, &attrs)) return std::nullopt;
    if (!XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child)) return std::nullopt;
  }
  // The frame the window manager draws around the client (left, right, top, bottom).
  long left = 0, right = 0, top = 0, bottom = 0;
  if (auto p = read_property(dpy, w, atom(dpy, "_NET_FRAME_EXTENTS"), XA_CARDINAL); p && p->format == 32 && p->count == 4) {
    const auto e = p->longs();
    left = static_cast<long>(e[0]), right = static_cast<long>(e[1]), top = static_cast<long>(e[2]),
    bottom = static_cast<long>(e[3]);
  }
  return Rect{static_cast<int>(x - left), static_cast<int>(y - top), static_cast<int>(x + attrs.width + right),
              static_cast<int>(y + attrs.height + bottom)};
}

bool X11Windows::is_minimised(WindowId w) {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return false;
  const auto state = wm_state(dpy, w);
  return (state && *state == IconicState) || has_net_state(dpy, w, "_NET_WM_STATE_HIDDEN");
}

void X11Windows::restore(WindowId w) {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return;
  ErrorTrap trap;
  // Mapping an iconic window asks the window manager to show it again (ICCCM).
  XMapWindow(dpy, w);
  if (window_manager_running(dpy)) send_root_message(dpy, w, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
  XFlush(dpy);
}

bool X11Windows::bring_to_front(WindowId w) {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return false;
  ErrorTrap trap;
  if (window_manager_running(dpy)) {
    // Source 2 (a pager): the user's own request, not subject to focus-stealing prevention.
    send_root_message(dpy, w, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
  } else {
    XRaiseWindow(dpy, w);
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
  }
  XFlush(dpy);
  return true;
}

std::optional<WindowId> X11Windows::active_window() {
  Display* dpy = gdk_xdisplay();
  if (!dpy) return std::nullopt;
  const Window root = DefaultRootWindow(dpy);
  if (window_manager_running(dpy)) {
    const auto active = read_cardinal(dpy, root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (!active || *active == None) return std::nullopt;
    return static_cast<WindowId>(*active);
  }
  // No window manager: the focus window, or the top-level window that holds it.
  ErrorTrap trap;
  Window focus = None;
  int revert = 0;
  XGetInputFocus(dpy, &focus, &revert);
  if (focus == None || focus == PointerRoot || focus == root) return std::nullopt;
  for (Window w = focus;;) {
    Window root_back = None, parent = None;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &root_back, &parent, &children, &n)) return std::nullopt;
    if (children) XFree(children);
    if (parent == root) return static_cast<WindowId>(w);
    if (parent == None) return std::nullopt;
    w = parent;
  }
}

}  // namespace tavelon
