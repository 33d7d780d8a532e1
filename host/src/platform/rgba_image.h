// A picture as 8-bit RGBA pixels, rows top-down and tightly packed.
#pragma once

#include <cstdint>
#include <vector>

namespace tavelon {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

}  // namespace tavelon
