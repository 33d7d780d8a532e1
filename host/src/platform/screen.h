// Monitors and screen copies.
#pragma once

#include <optional>
#include <vector>

#include "platform/rgba_image.h"

namespace tavelon {

// Position on the virtual screen and size, in physical pixels.
struct Monitor {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual std::vector<Monitor> monitors() = 0;
  // Everything shown on the monitor's area as opaque RGBA, or nothing when the
  // copy cannot be read back.
  virtual std::optional<RgbaImage> capture(const Monitor& m) = 0;
};

}  // namespace tavelon
