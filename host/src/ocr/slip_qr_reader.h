// Finds the QR code on a slip picture and answers its text; the pages check what it says.
#pragma once

#include <optional>
#include <string>

#include "platform/rgba_image.h"

namespace tavelon {

struct FoundQr {
  std::string text;
  // The code's bounding box in picture pixels.
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The first QR code found, also when printed light on dark.
std::optional<FoundQr> read_slip_qr(const RgbaImage& picture);

}  // namespace tavelon
