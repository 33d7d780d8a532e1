// A picture as 8-bit grey levels, rows top-down and tightly packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavelon {

struct GrayImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height bytes

  std::uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace tavelon
