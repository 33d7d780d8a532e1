/*
 * Turns a colour slip into grey levels the recognizer reads well, and provides the crop, resize
 * and blanking helpers the engine uses. `prepare_for_ocr` converts to grey and records which rows
 * sit on a dark background before `whiten_backgrounds` makes every background white, since
 * afterwards no row is dark. It then scales narrow pictures up and maps the dark-row flags onto
 * the scaled rows.
 */
#include "ocr/picture_prep.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavelon {

namespace {

constexpr double kMaxScale = 2.0;
// Below this level a row's background counts as dark and its text as light.
constexpr int kDarkBackground = 140;

// Grey levels are counted in 64 bins of four, and the fullest bin wins, the lowest one on a tie.
// The middle of that bin is returned: pixels mostly at 250 to 253 fill bin 62, giving 250.
int row_background(const GrayImage& g, int y) {
  std::array<int, 64> bins{};  // levels grouped by four, so JPEG noise does not split the peak
  for (int x = 0; x < g.width; ++x) ++bins[g.at(x, y) >> 2];
  const int peak = static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
  return peak * 4 + 2;
}

}  // namespace

GrayImage to_gray(const RgbaImage& p) {
  GrayImage g{p.width, p.height, std::vector<std::uint8_t>(static_cast<size_t>(p.width) * p.height)};
  for (size_t i = 0; i < g.pixels.size(); ++i) {
    const std::uint8_t* px = &p.pixels[i * 4];
    // Luma weights of 0.299, 0.587 and 0.114 in integer thousandths.
    const int luma = (px[0] * 299 + px[1] * 587 + px[2] * 114) / 1000;
    // Blends over white by alpha: alpha 0 gives 255, alpha 255 gives the luma, and luma 100 at
    // alpha 128 gives (12800 + 32385) / 255 = 177.
    g.pixels[i] = static_cast<std::uint8_t>((luma * px[3] + 255 * (255 - px[3])) / 255);
  }
  return g;
}

void whiten_backgrounds(GrayImage& g) {
  for (int y = 0; y < g.height; ++y) {
    const int bg = row_background(g, y);
    std::uint8_t* row = &g.pixels[static_cast<size_t>(y) * g.width];
    // Dark rows are inverted so their background maps to 255. With background 40, k is about 1.19,
    // and a text pixel of 240 becomes 255 - 200 * 1.19, which is 18.
    if (bg < kDarkBackground) {
      // Light text: the lighter than the background, the darker it becomes.
      const double k = 255.0 / std::max(1, 255 - bg);
      for (int x = 0; x < g.width; ++x) row[x] = static_cast<std::uint8_t>(std::clamp(255.0 - (row[x] - bg) * k, 0.0, 255.0));
    } else if (bg < 255) {
      const double k = 255.0 / bg;
      for (int x = 0; x < g.width; ++x) row[x] = static_cast<std::uint8_t>(std::min(255.0, row[x] * k));
    }
  }
}

GrayImage scaled(const GrayImage& g, double factor) {
  GrayImage out{std::max(1, static_cast<int>(std::lround(g.width * factor))),
                std::max(1, static_cast<int>(std::lround(g.height * factor))), {}};
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // Output pixel centres are mapped back onto source centres and clamped to the edge. At factor
    // 2, output x 0 maps to -0.25 and is clamped to 0.
    const double sy = std::clamp((y + 0.5) / factor - 0.5, 0.0, g.height - 1.0);
    const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, g.height - 1);
    const double fy = sy - y0;
    for (int x = 0; x < out.width; ++x) {
      const double sx = std::clamp((x + 0.5) / factor - 0.5, 0.0, g.width - 1.0);
      const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, g.width - 1);
      const double fx = sx - x0;
      const double top = g.at(x0, y0) * (1 - fx) + g.at(x1, y0) * fx;
      const double bottom = g.at(x0, y1) * (1 - fx) + g.at(x1, y1) * fx;
      out.pixels[static_cast<size_t>(y) * out.width + x] = static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
    }
  }
  return out;
}

GrayImage cropped(const GrayImage& g, int left, int top, int right, int bottom) {
  left = std::clamp(left, 0, g.width);
  // Each bound is clamped inside the picture and never before its opposite, so a box outside the
  // picture gives an empty crop.
  right = std::clamp(right, left, g.width);
  top = std::clamp(top, 0, g.height);
  bottom = std::clamp(bottom, top, g.height);
  GrayImage out{right - left, bottom - top, {}};
  out.pixels.reserve(static_cast<size_t>(out.width) * out.height);
  for (int y = top; y < bottom; ++y) {
    const auto row = g.pixels.begin() + static_cast<std::ptrdiff_t>(y) * g.width;
    out.pixels.insert(out.pixels.end(), row + left, row + right);
  }
  return out;
}

void blank_area(RgbaImage& p, int left, int top, int right, int bottom) {
  // The box grows by a tenth of its larger side plus 2 (22 pixels for a 200 by 180 box). The
  // bounds are inclusive and kept inside the picture.
  const int margin = std::max(right - left, bottom - top) / 10 + 2;
  const int x0 = std::max(0, left - margin), x1 = std::min(p.width - 1, right + margin);
  const int y0 = std::max(0, top - margin), y1 = std::min(p.height - 1, bottom + margin);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) std::fill_n(&p.pixels[(static_cast<size_t>(y) * p.width + x) * 4], 4, std::uint8_t{255});
}

GrayImage prepare_for_ocr(const RgbaImage& picture, int min_width, std::vector<bool>* dark_rows) {
  GrayImage gray = to_gray(picture);
  std::vector<bool> dark(static_cast<size_t>(gray.height));
  if (dark_rows)
    for (int y = 0; y < gray.height; ++y) dark[y] = row_background(gray, y) < kDarkBackground;
  whiten_backgrounds(gray);
  if (gray.width > 0 && gray.width < min_width) {
    // The factor is capped at 2: a 400-pixel picture with a minimum of 1000 would need 2.5 and
    // gets 2.
    GrayImage out = scaled(gray, std::min(kMaxScale, double(min_width) / gray.width));
    if (dark_rows) {
      dark_rows->assign(static_cast<size_t>(out.height), false);
      // Each output row takes the flag of the source row at the same proportion. Doubling 500 rows
      // maps row 999 to row 499.
      for (int y = 0; y < out.height; ++y) (*dark_rows)[y] = dark[std::min<size_t>(dark.size() - 1, size_t(y) * gray.height / out.height)];
    }
    return out;
  }
  if (dark_rows) *dark_rows = std::move(dark);
  return gray;
}

}  // namespace tavelon
