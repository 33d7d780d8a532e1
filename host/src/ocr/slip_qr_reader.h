// Finds the QR code on a slip picture and answers its text; the pages check what it says.
#pragma once

#include <optional>
#include <string>

#include "ocr/gray_image.h"
#include "platform/rgba_image.h"

namespace tavelon {

// The text of the first QR code found, also when printed light on dark.
std::optional<std::string> read_slip_qr(const RgbaImage& picture);

}  // namespace tavelon
