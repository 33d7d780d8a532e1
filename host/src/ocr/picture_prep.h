// Prepares a slip picture for text recognition (the preview and what is booked stay the
// original): grey levels with each row's background made white, so light text on
// coloured header bands becomes dark text on white like the rest; small pictures scaled up
// to the size the recognizer reads best.
#pragma once

#include <vector>

#include "ocr/gray_image.h"
#include "platform/rgba_image.h"

namespace tavelon {

// Phone slips are about 1080 pixels wide; one passed on smaller (chat apps halve them)
// has text too small for the LSTM models, which read best with lines of 30 pixels or more.
inline constexpr int kMinSlipWidth = 1000;

// Luma of each pixel, transparent parts over white.
GrayImage to_gray(const RgbaImage& picture);

// Each row's most common level is its background; rows on a dark background are
// inverted, and every row is stretched so that its background is white.
void whiten_backgrounds(GrayImage& gray);

// Bilinear resize by `factor`.
GrayImage scaled(const GrayImage& gray, double factor);

// The part of the picture from (left, top) up to (right, bottom), exclusive, kept inside it.
GrayImage cropped(const GrayImage& gray, int left, int top, int right, int bottom);

// Paints a box white, grown by a quiet margin of a tenth of its size.
void blank_area(RgbaImage& picture, int left, int top, int right, int bottom);

// A picture narrower than `min_width` is scaled up to it (at most twofold). With
// `dark_rows`, also which rows of the result were on a dark background (header bands).
GrayImage prepare_for_ocr(const RgbaImage& picture, int min_width = kMinSlipWidth,
                          std::vector<bool>* dark_rows = nullptr);

}  // namespace tavelon
