// Small pictures for tests, encoded as the pages send them.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/picture_codec.h"
#include "platform/rgba_image.h"

namespace tavelon::fakes {

inline RgbaImage pattern_picture(int width, int height) {
  RgbaImage img{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &img.pixels[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 11);
      p[2] = 200;
      p[3] = 255;
    }
  return img;
}

inline std::vector<std::uint8_t> png_bytes(const RgbaImage& image) {
  std::string why;
  auto png = encode_png(image, why);
  if (!png) throw std::runtime_error(why);
  return *png;
}

inline std::vector<std::uint8_t> jpeg_bytes(const RgbaImage& image) {
  GdkPixbuf* rgba = gdk_pixbuf_new_from_data(image.pixels.data(), GDK_COLORSPACE_RGB, TRUE, 8, image.width,
                                             image.height, image.width * 4, nullptr, nullptr);
  // JPEG has no alpha channel.
  GdkPixbuf* rgb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, image.width, image.height);
  gdk_pixbuf_fill(rgb, 0xffffffff);
  gdk_pixbuf_composite(rgba, rgb, 0, 0, image.width, image.height, 0, 0, 1, 1, GDK_INTERP_NEAREST, 255);
  gchar* buffer = nullptr;
  gsize size = 0;
  const bool ok = gdk_pixbuf_save_to_buffer(rgb, &buffer, &size, "jpeg", nullptr, "quality", "85", nullptr);
  g_object_unref(rgb);
  g_object_unref(rgba);
  if (!ok) throw std::runtime_error("jpeg encoding failed");
  std::vector<std::uint8_t> out(buffer, buffer + size);
  g_free(buffer);
  return out;
}

inline std::string base64_of(const std::vector<std::uint8_t>& bytes) { return base64_encode(bytes); }

inline std::string base64_of(const std::string& text) { return base64_encode({text.begin(), text.end()}); }

}  // namespace tavelon::fakes
