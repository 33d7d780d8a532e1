// How the web view composites. Some GPUs, virtual machines and Xvfb show a blank
// window with the DMA-BUF renderer, so without a usable GPU render node we fall
// back to software compositing. TAVELON_RENDER=gpu|software overrides the choice.
#pragma once

#include <webkit2/webkit2.h>

namespace tavelon {

enum class RenderMode { Gpu, Software };

// Must run before GTK and the web process start; logs the mode chosen.
RenderMode choose_render_mode();
void apply_render_mode(WebKitSettings* settings);

}  // namespace tavelon
