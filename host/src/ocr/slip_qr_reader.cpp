#include "ocr/slip_qr_reader.h"

// The decoder answers its text as UTF-8 with this set.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "ocr/picture_prep.h"

namespace tavelon {

std::optional<std::string> read_slip_qr(const RgbaImage& picture) {
  if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  hints.setTryRotate(false);
  const ZXing::ImageView view(picture.pixels.data(), picture.width, picture.height, ZXing::ImageFormat::RGBX);
  if (const auto found = ZXing::ReadBarcode(view, hints); found.isValid()) return found.text();
  // This version of the decoder has no inverted try of its own.
  GrayImage inverted = to_gray(picture);
  for (auto& level : inverted.pixels) level = static_cast<std::uint8_t>(255 - level);
  const ZXing::ImageView dark(inverted.pixels.data(), inverted.width, inverted.height, ZXing::ImageFormat::Lum);
  if (const auto found = ZXing::ReadBarcode(dark, hints); found.isValid()) return found.text();
  return std::nullopt;
}

}  // namespace tavelon
