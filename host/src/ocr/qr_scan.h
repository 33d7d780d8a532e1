// Looks for a QR code on a whole picture, such as a shop's payment QR or a slip: the
// whole picture, then enlarged, then its right part and its lower right corner (where
// slips carry their code) enlarged more, so that a code too small to be found at its
// own size still is.
#pragma once

#include <string>
#include <vector>

#include "ocr/gray_image.h"
#include "platform/rgba_image.h"

namespace tavelon {

struct QrScanTry {
  double left, top, width, height;  // fractions of the picture's width and height
  double factor;                    // nearest-neighbour enlargement
};

// In the order they are tried; the first that finds a code wins.
inline constexpr QrScanTry kQrScanTries[] = {
    {0, 0, 1, 1, 1},
    {0, 0, 1, 1, 1.6},
    {0.30, 0, 0.70, 1, 1.4},
    {0.45, 0.30, 0.55, 0.70, 2},
};

// An enlarged region never gets more pixels than this; a bigger one is enlarged less.
inline constexpr long long kMaxQrScanPixels = 48LL * 1000 * 1000;

struct QrScanResult {
  std::vector<std::string> texts;  // every code found by the winning try; empty when none
  int width = 0, height = 0;       // of the picture
  int found_by = 0;                // 1-based number of the winning try, 0 when none
};

QrScanResult scan_for_qr(const RgbaImage& picture);

// The region of a try cut from `gray` and enlarged without smoothing, as a canvas draws
// it with image smoothing off.
GrayImage qr_scan_region(const GrayImage& gray, const QrScanTry& t);

}  // namespace tavelon
