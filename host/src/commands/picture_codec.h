// Pictures the pages send as text (a data address or bare base64 of PNG or JPEG),
// and PNG data addresses the host answers with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rgba_image.h"

namespace tavelon {

// Larger pictures are refused before their pixels get memory: a few kilobytes of
// compressed data can describe a picture that would need gigabytes. Sheets are 2160
// pixels wide, so 4096 x 4096 leaves room for every picture the pages send.
constexpr std::int64_t kMaxPicturePixels = 4096LL * 4096;
// A picture a few pixels tall but tens of thousands wide still takes seconds to decode.
constexpr int kMaxPictureSide = 16384;

struct DecodedPicture {
  RgbaImage image;
  std::string error;  // "bad_image: ..." or "decode: ..."; empty on success
  bool pixels_allocated = false;  // the decoder made room for the pixels
  bool ok() const { return error.empty(); }
};

// The text after the last comma, decoded as standard padded base64, decoded as a
// picture whose format is recognised from its content, as RGBA.
DecodedPicture picture_from_text(const std::string& text);

// Why `text` is not standard padded base64, or nothing when it is.
std::optional<std::string> base64_fault(std::string_view text);

// Decodes PNG or JPEG bytes. The size comes from the decoder's own header read and is
// checked before any pixel memory is taken; an unknown size is refused too.
DecodedPicture decode_picture(const std::vector<std::uint8_t>& bytes, std::int64_t max_pixels = kMaxPicturePixels);

// PNG of 8-bit RGBA; nothing when encoding failed (`error` tells why).
std::optional<std::vector<std::uint8_t>> encode_png(const RgbaImage& image, std::string& error);

std::string base64_encode(const std::vector<std::uint8_t>& bytes);

}  // namespace tavelon
