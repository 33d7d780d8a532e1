// Small slip pictures drawn for the OCR tests: Thai and Latin text in a system font,
// optionally a white-on-colour header band and a QR code.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/rgba_image.h"

namespace tavelon::fakes {

struct SlipDrawing {
  std::string band;                // drawn white on dark green when not empty
  std::vector<std::string> lines;  // drawn dark on white below it
  std::string qr;                  // a QR code at the right when not empty
  int width = 720;
  int font_px = 30;
};

inline RgbaImage draw_slip(const SlipDrawing& s) {
  const int line_h = s.font_px * 2;
  const int band_h = s.band.empty() ? 0 : line_h + 20;
  const int height = band_h + 40 + line_h * static_cast<int>(s.lines.size()) + 40;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Noto Sans Thai");
  pango_font_description_set_absolute_size(font, s.font_px * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  auto text_at = [&](const std::string& text, double x, double y) {
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
  };
  if (band_h) {
    cairo_set_source_rgb(cr, 0.07, 0.45, 0.2);
    cairo_rectangle(cr, 0, 0, s.width, band_h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    text_at(s.band, 30, 10);
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  for (size_t i = 0; i < s.lines.size(); ++i) text_at(s.lines[i], 30, band_h + 40 + static_cast<double>(i) * line_h);
  if (!s.qr.empty()) {
    const auto bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(0).encode(s.qr, 0, 0);
    const int module = 4, left = s.width - bits.width() * module - 30, top = band_h + 30;
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int y = 0; y < bits.height(); ++y)
      for (int x = 0; x < bits.width(); ++x)
        if (bits.get(x, y)) cairo_rectangle(cr, left + x * module, top + y * module, module, module);
    cairo_fill(cr);
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  RgbaImage img{s.width, height, std::vector<std::uint8_t>(static_cast<size_t>(s.width) * height * 4)};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < s.width; ++x) {
      std::uint32_t px;
      std::memcpy(&px, data + y * stride + x * 4, 4);  // opaque ARGB in native order
      std::uint8_t* out = &img.pixels[(static_cast<size_t>(y) * s.width + x) * 4];
      out[0] = (px >> 16) & 0xff;
      out[1] = (px >> 8) & 0xff;
      out[2] = px & 0xff;
      out[3] = 255;
    }
  cairo_surface_destroy(surface);
  return img;
}

}  // namespace tavelon::fakes
