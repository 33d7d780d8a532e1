// Memory of the web processes the program starts.
#pragma once

#include <webkit2/webkit2.h>

namespace tavelon {

// Sheets are 2160-pixel rasters, about 18 MB each. After the first one is freed,
// glibc raises its mmap threshold to that size and later rasters come from its heaps,
// which keep the memory: a batch of sheets left the web process some 80 MB larger.
// A fixed threshold keeps large buffers mapped and gives them back when freed. Set in
// the environment the web processes inherit, before they start; a threshold or tunables
// the user set stay as they are.
void keep_large_buffers_returnable();

// How often the engine measures our pages' web process. It reads the whole of
// /proc/self/smaps on the page's thread for that; while a batch has its rasters
// mapped the read holds the interface 50-150 ms, and the engine's default of
// every 30 s lands in most batches. The limits and thresholds stay the engine's.
inline constexpr double kPageMemoryPollSeconds = 600;

// Settings for the context of our own pages (the caller owns them).
WebKitMemoryPressureSettings* page_memory_pressure_settings();

}  // namespace tavelon
