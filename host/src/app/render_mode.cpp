/*
 * Decides once at start whether the web views composite on the GPU, and records the choice in
 * g_mode. apply_render_mode later copies that choice into each view's settings. choose_render_mode
 * must run first, or apply_render_mode sees the default software mode.
 */
#include "app/render_mode.h"

#include <glib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tavelon {

namespace {
RenderMode g_mode = RenderMode::Software;

// A missing or unreadable /dev/dri sets the error code and yields no entries, so the answer is
// false. A name such as renderD128 passes the prefix test.
bool has_render_node() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}
}  // namespace

RenderMode choose_render_mode() {
  const char* forced = g_getenv("TAVELON_RENDER");
  const char* why;
  // Only the exact values gpu and software force a mode. Any other value falls through to
  // detection.
  if (forced && std::strcmp(forced, "gpu") == 0) {
    g_mode = RenderMode::Gpu;
    why = "TAVELON_RENDER=gpu";
  } else if (forced && std::strcmp(forced, "software") == 0) {
    g_mode = RenderMode::Software;
    why = "TAVELON_RENDER=software";
  } else if (has_render_node()) {
    g_mode = RenderMode::Gpu;
    why = "GPU render node found";
  } else {
    g_mode = RenderMode::Software;
    why = "no GPU render node";
  }
  if (g_mode == RenderMode::Software) {
    // FALSE keeps any value the user already set for these WebKit variables.
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
  }
  std::fprintf(stderr, "tavelon: render mode %s (%s)\n", g_mode == RenderMode::Gpu ? "gpu/dmabuf" : "software", why);
  return g_mode;
}

void apply_render_mode(WebKitSettings* settings) {
  webkit_settings_set_hardware_acceleration_policy(
      settings, g_mode == RenderMode::Gpu ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS
                                          : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace tavelon
