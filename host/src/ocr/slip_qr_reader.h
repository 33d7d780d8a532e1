// The program's one QR-code decoder: finds the codes on a picture and answers their
// texts; the pages check what they say.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ocr/gray_image.h"
#include "platform/rgba_image.h"

namespace tavelon {

struct FoundQr {
  std::string text;
  // The code's bounding box in picture pixels.
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Every QR code found on a grey picture, in the decoder's order; when none is found the
// picture is read again inverted, for codes printed light on dark.
std::vector<FoundQr> read_qr_codes(const GrayImage& picture);

// The first QR code found on a slip picture (transparent parts count as white).
std::optional<FoundQr> read_slip_qr(const RgbaImage& picture);

}  // namespace tavelon
