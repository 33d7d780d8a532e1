/*
 * Looks for QR codes by trying each entry of `kQrScanTries` in order, either on the whole grey
 * picture or on a region that `qr_scan_region` cuts out and resizes. The scan stops at the first
 * try that finds any code. It records every text found and the 1-based number of that try, which
 * stays 0 when nothing is found or the picture is empty.
 */
#include "ocr/qr_scan.h"

#include <algorithm>
#include <cmath>

#include "ocr/picture_prep.h"
#include "ocr/slip_qr_reader.h"

namespace tavelon {

// The try's left, top, width and height are fractions of the picture. The region's width and
// height are kept between 1 and what remains right of and below its start.
GrayImage qr_scan_region(const GrayImage& gray, const QrScanTry& t) {
  const int left = static_cast<int>(std::lround(t.left * gray.width));
  const int top = static_cast<int>(std::lround(t.top * gray.height));
  const int width = std::clamp(static_cast<int>(std::lround(t.width * gray.width)), 1, std::max(1, gray.width - left));
  const int height = std::clamp(static_cast<int>(std::lround(t.height * gray.height)), 1, std::max(1, gray.height - top));
  double factor = t.factor;
  const double pixels = double(width) * height * factor * factor;
  // When the resized region would exceed the pixel limit, the factor is multiplied by the square
  // root of limit over pixels, so the resized area comes out at about the limit.
  if (pixels > double(kMaxQrScanPixels)) factor *= std::sqrt(double(kMaxQrScanPixels) / pixels);
  GrayImage out{std::max(1, static_cast<int>(std::lround(width * factor))),
                std::max(1, static_cast<int>(std::lround(height * factor))), {}};
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  std::vector<int> source_x(out.width);
  for (int x = 0; x < out.width; ++x)
    source_x[x] = left + std::min(width - 1, static_cast<int>((x + 0.5) * width / out.width));
  for (int y = 0; y < out.height; ++y) {
    const int sy = top + std::min(height - 1, static_cast<int>((y + 0.5) * height / out.height));
    std::uint8_t* row = &out.pixels[static_cast<size_t>(y) * out.width];
    for (int x = 0; x < out.width; ++x) row[x] = gray.at(source_x[x], sy);
  }
  return out;
}

QrScanResult scan_for_qr(const RgbaImage& picture) {
  QrScanResult result{{}, picture.width, picture.height, 0};
  if (picture.width <= 0 || picture.height <= 0) return result;
  const GrayImage gray = to_gray(picture);
  int number = 0;
  for (const QrScanTry& t : kQrScanTries) {
    ++number;
    // The whole-picture try reads the grey picture directly instead of copying it.
    const bool whole = t.left == 0 && t.top == 0 && t.width == 1 && t.height == 1 && t.factor == 1;
    const auto found = read_qr_codes(whole ? gray : qr_scan_region(gray, t));
    if (found.empty()) continue;
    for (const auto& qr : found) result.texts.push_back(qr.text);
    result.found_by = number;
    break;
  }
  return result;
}

}  // namespace tavelon
