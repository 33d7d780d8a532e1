// Prepares a slip picture for text recognition (the preview and what is booked stay the
// original): grey levels with each row's background made white, so light text on
// coloured header bands becomes dark text on white like the rest; small text scaled up
// to the size the recognizer reads best.
#pragma once

#include "ocr/gray_image.h"
#include "platform/rgba_image.h"

namespace tavelon {

// The LSTM models read best with text lines (caps to descenders) of about this height.
inline constexpr int kMinLineHeight = 30;

// Luma of each pixel, transparent parts over white.
GrayImage to_gray(const RgbaImage& picture);

// Each row's most common level is its background; rows on a dark background are
// inverted, and every row is stretched so that its background is white.
void whiten_backgrounds(GrayImage& gray);

// Median height of the text lines in a picture with a white background; 0 without text.
int typical_line_height(const GrayImage& gray);

// Bilinear resize by `factor`.
GrayImage scaled(const GrayImage& gray, double factor);

// Paints a box white, grown by a quiet margin of a tenth of its size.
void blank_area(RgbaImage& picture, int left, int top, int right, int bottom);

// Lines shorter than `min_line_height` pixels are scaled up (at most threefold).
GrayImage prepare_for_ocr(const RgbaImage& picture, int min_line_height = kMinLineHeight);

}  // namespace tavelon
