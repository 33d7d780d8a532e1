/*
 * Decodes QR codes with ZXing. A grey picture is read as 8-bit luminance, for QR codes only,
 * trying harder and without rotation, and each valid result becomes its text and bounding box.
 * When nothing is found, an inverted copy is read once more. The slip reader converts an RGBA
 * picture to grey first and keeps only the first code.
 */
#include "ocr/slip_qr_reader.h"

#include <algorithm>

// The decoder answers its text as UTF-8 with this set.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "ocr/picture_prep.h"

namespace tavelon {

namespace {

FoundQr found_qr(const ZXing::Result& r) {
  // The sentinels lie outside any real coordinate, so the first corner point replaces them; right
  // and bottom are the largest corner coordinates, not one past them.
  FoundQr qr{r.text(), 1 << 30, 1 << 30, -1, -1};
  for (const auto& p : r.position()) {
    qr.left = std::min(qr.left, p.x);
    qr.top = std::min(qr.top, p.y);
    qr.right = std::max(qr.right, p.x);
    qr.bottom = std::max(qr.bottom, p.y);
  }
  return qr;
}

std::vector<FoundQr> read_view(const ZXing::ImageView& view) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  hints.setTryRotate(false);
  std::vector<FoundQr> found;
  for (const auto& r : ZXing::ReadBarcodes(view, hints))
    if (r.isValid()) found.push_back(found_qr(r));
  return found;
}

}  // namespace

std::vector<FoundQr> read_qr_codes(const GrayImage& picture) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  auto found = read_view(ZXing::ImageView(picture.pixels.data(), picture.width, picture.height, ZXing::ImageFormat::Lum));
  if (!found.empty()) return found;
  // This version of the decoder has no inverted try of its own.
  GrayImage inverted = picture;
  for (auto& level : inverted.pixels) level = static_cast<std::uint8_t>(255 - level);
  return read_view(ZXing::ImageView(inverted.pixels.data(), inverted.width, inverted.height, ZXing::ImageFormat::Lum));
}

std::optional<FoundQr> read_slip_qr(const RgbaImage& picture) {
  if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
  auto found = read_qr_codes(to_gray(picture));
  if (found.empty()) return std::nullopt;
  return found.front();
}

}  // namespace tavelon
