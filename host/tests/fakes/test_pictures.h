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

// A small JPEG whose frame header is changed to announce `width` x `height` (0: keep),
// optionally with one stray byte before that header.
inline std::vector<std::uint8_t> jpeg_declaring(int width, int height, bool stray_byte) {
  std::vector<std::uint8_t> b = jpeg_bytes(pattern_picture(16, 16));
  for (size_t i = 2; i + 9 < b.size(); ++i) {
    if (b[i] != 0xff || b[i + 1] != 0xc0) continue;
    if (width > 0) {
      b[i + 5] = static_cast<std::uint8_t>(height >> 8), b[i + 6] = static_cast<std::uint8_t>(height);
      b[i + 7] = static_cast<std::uint8_t>(width >> 8), b[i + 8] = static_cast<std::uint8_t>(width);
    }
    if (stray_byte) b.insert(b.begin() + static_cast<std::ptrdiff_t>(i), 0x00);
    return b;
  }
  throw std::runtime_error("no baseline frame header");
}

inline std::uint32_t crc32_of(const std::uint8_t* p, size_t n) {
  std::uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A well-formed PNG start (IHDR, a first IDAT) that announces `width` x `height`.
inline std::vector<std::uint8_t> png_declaring(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto be32 = [&b](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
  };
  auto chunk = [&](const char* type, std::vector<std::uint8_t> data) {
    be32(static_cast<std::uint32_t>(data.size()));
    const size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    be32(crc32_of(b.data() + start, b.size() - start));
  };
  std::vector<std::uint8_t> ihdr;
  for (std::uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<std::uint8_t>(v >> s));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", ihdr);
  chunk("IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00});
  chunk("IEND", {});
  return b;
}

inline std::string base64_of(const std::vector<std::uint8_t>& bytes) { return base64_encode(bytes); }

inline std::string base64_of(const std::string& text) { return base64_encode({text.begin(), text.end()}); }

}  // namespace tavelon::fakes
