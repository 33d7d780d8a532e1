#include "ocr/slip_qr_reader.h"

#include <algorithm>

// The decoder answers its text as UTF-8 with this set.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "ocr/picture_prep.h"

namespace tavelon {

namespace {

std::optional<FoundQr> found_qr(const ZXing::Result& r) {
  if (!r.isValid()) return std::nullopt;
  FoundQr qr{r.text(), 1 << 30, 1 << 30, -1, -1};
  for (const auto& p : r.position()) {
    qr.left = std::min(qr.left, p.x);
    qr.top = std::min(qr.top, p.y);
    qr.right = std::max(qr.right, p.x);
    qr.bottom = std::max(qr.bottom, p.y);
  }
  return qr;
}

}  // namespace

std::optional<FoundQr> read_slip_qr(const RgbaImage& picture) {
  if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  hints.setTryRotate(false);
  const ZXing::ImageView view(picture.pixels.data(), picture.width, picture.height, ZXing::ImageFormat::RGBX);
  if (auto qr = found_qr(ZXing::ReadBarcode(view, hints))) return qr;
  // This version of the decoder has no inverted try of its own.
  GrayImage inverted = to_gray(picture);
  for (auto& level : inverted.pixels) level = static_cast<std::uint8_t>(255 - level);
  const ZXing::ImageView dark(inverted.pixels.data(), inverted.width, inverted.height, ZXing::ImageFormat::Lum);
  return found_qr(ZXing::ReadBarcode(dark, hints));
}

}  // namespace tavelon
