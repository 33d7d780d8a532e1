/*
 * Sets glibc's mmap threshold for this process and the web processes it starts. It also makes the
 * memory-pressure settings for the main web context.
 */
#include "app/web_process_memory.h"

#include <glib.h>

namespace tavelon {

void keep_large_buffers_returnable() {
  if (g_getenv("MALLOC_MMAP_THRESHOLD_") || g_getenv("GLIBC_TUNABLES")) return;
  // 1048576 bytes is 1 MiB, so allocations of at least that size are mapped.
  g_setenv("MALLOC_MMAP_THRESHOLD_", "1048576", FALSE);
}

WebKitMemoryPressureSettings* page_memory_pressure_settings() {
  WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
  // create_main_web_view frees these with webkit_memory_pressure_settings_free once the context is
  // built.
  webkit_memory_pressure_settings_set_poll_interval(settings, kPageMemoryPollSeconds);
  return settings;
}

}  // namespace tavelon
