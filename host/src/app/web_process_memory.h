// Memory of the web processes the program starts.
#pragma once

namespace tavelon {

// Sheets are 2160-pixel rasters, about 18 MB each. After the first one is freed,
// glibc raises its mmap threshold to that size and later rasters come from its heaps,
// which keep the memory: a batch of sheets left the web process some 80 MB larger.
// A fixed threshold keeps large buffers mapped and gives them back when freed. Set in
// the environment the web processes inherit, before they start; a threshold or tunables
// the user set stay as they are.
void keep_large_buffers_returnable();

}  // namespace tavelon
