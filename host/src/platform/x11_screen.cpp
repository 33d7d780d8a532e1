#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include "platform/x11_display.h"
#include "platform/x11_services.h"

namespace tavelon {

namespace {

// Bits of `pixel` under `mask`, scaled to 0..255.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long max = mask >> shift;
  return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

std::vector<Monitor> X11Screen::monitors() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !gdk_xdisplay()) return {};
  std::vector<Monitor> out;
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  auto add = [&out](GdkMonitor* m) {
    GdkRectangle g{};
    gdk_monitor_get_geometry(m, &g);
    const int scale = gdk_monitor_get_scale_factor(m);  // X coordinates are physical pixels
    out.push_back({g.x * scale, g.y * scale, g.width * scale, g.height * scale});
  };
  // The primary monitor first: it is the one a user means by "the screen".
  if (primary) add(primary);
  const int n = gdk_display_get_n_monitors(display);
  for (int i = 0; i < n; ++i) {
    GdkMonitor* m = gdk_display_get_monitor(display, i);
    if (m && m != primary) add(m);
  }
  return out;
}

std::optional<RgbaImage> X11Screen::capture(const Monitor& m) {
  Display* dpy = gdk_xdisplay();
  if (!dpy || m.width <= 0 || m.height <= 0) return std::nullopt;
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  XImage* shot = XGetImage(dpy, DefaultRootWindow(dpy), m.x, m.y, static_cast<unsigned>(m.width),
                           static_cast<unsigned>(m.height), AllPlanes, ZPixmap);
  gdk_x11_display_error_trap_pop_ignored(display);
  if (!shot) return std::nullopt;

  RgbaImage img{shot->width, shot->height, {}};
  img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
  const bool bgrx = shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst && shot->red_mask == 0xff0000 &&
                    shot->green_mask == 0xff00 && shot->blue_mask == 0xff;
  std::uint8_t* out = img.pixels.data();
  for (int y = 0; y < img.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(shot->data) + static_cast<size_t>(y) * shot->bytes_per_line;
    for (int x = 0; x < img.width; ++x, out += 4) {
      if (bgrx) {
        out[0] = row[x * 4 + 2];
        out[1] = row[x * 4 + 1];
        out[2] = row[x * 4];
      } else {
        const unsigned long p = XGetPixel(shot, x, y);
        out[0] = channel(p, shot->red_mask);
        out[1] = channel(p, shot->green_mask);
        out[2] = channel(p, shot->blue_mask);
      }
      out[3] = 255;  // the screen has no transparency
    }
  }
  XDestroyImage(shot);
  return img;
}

}  // namespace tavelon
