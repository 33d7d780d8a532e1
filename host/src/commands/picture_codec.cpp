#include "commands/picture_codec.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

namespace tavelon {

namespace {

bool is_base64_letter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::string describe_byte(unsigned char c) {
  if (c >= 0x21 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
  return "byte " + std::to_string(c);
}

// The gdk-pixbuf loader for a picture, recognised by its first bytes.
const char* picture_type(const std::vector<std::uint8_t>& b) {
  static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return "png";
  if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return "jpeg";
  return nullptr;
}

std::int64_t be16(const std::vector<std::uint8_t>& b, size_t i) { return (b[i] << 8) | b[i + 1]; }

std::int64_t be32(const std::vector<std::uint8_t>& b, size_t i) {
  return (static_cast<std::int64_t>(b[i]) << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3];
}

std::optional<std::pair<std::int64_t, std::int64_t>> jpeg_size(const std::vector<std::uint8_t>& b) {
  size_t i = 2;
  while (i + 3 < b.size()) {
    if (b[i] != 0xff) return std::nullopt;
    const std::uint8_t marker = b[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers without a length
      i += 2;
      continue;
    }
    const size_t length = static_cast<size_t>(be16(b, i + 2));
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (i + 8 >= b.size()) return std::nullopt;
      return std::make_pair(be16(b, i + 7), be16(b, i + 5));
    }
    if (length < 2) return std::nullopt;
    i += 2 + length;
  }
  return std::nullopt;
}

RgbaImage to_rgba(GdkPixbuf* decoded) {
  GdkPixbuf* pixbuf = gdk_pixbuf_get_has_alpha(decoded) ? GDK_PIXBUF(g_object_ref(decoded))
                                                        : gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0);
  RgbaImage img{gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), {}};
  const size_t row = static_cast<size_t>(img.width) * 4;
  img.pixels.resize(row * img.height);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < img.height; ++y) std::memcpy(img.pixels.data() + y * row, src + static_cast<size_t>(y) * stride, row);
  g_object_unref(pixbuf);
  return img;
}

}  // namespace

std::optional<std::string> base64_fault(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (is_base64_letter(c)) continue;
    // Padding: one or two "=" that end the text.
    const bool padding = c == '=' && (i + 1 == text.size() || (i + 2 == text.size() && text[i + 1] == '='));
    if (!padding) return "invalid character " + describe_byte(c) + " at offset " + std::to_string(i);
    if (text.size() % 4 == 0) break;
  }
  if (text.size() % 4 != 0) return "invalid length " + std::to_string(text.size()) + " (not a multiple of 4)";
  return std::nullopt;
}

std::optional<std::pair<std::int64_t, std::int64_t>> picture_size(const std::vector<std::uint8_t>& bytes) {
  const char* type = picture_type(bytes);
  if (!type) return std::nullopt;
  if (std::strcmp(type, "png") == 0) {
    if (bytes.size() < 24) return std::nullopt;
    return std::make_pair(be32(bytes, 16), be32(bytes, 20));
  }
  return jpeg_size(bytes);
}

DecodedPicture picture_from_text(const std::string& text) {
  const size_t comma = text.rfind(',');
  const std::string_view b64 = comma == std::string::npos ? std::string_view(text) : std::string_view(text).substr(comma + 1);
  if (auto fault = base64_fault(b64)) return {{}, "bad_image: " + *fault};

  std::vector<std::uint8_t> bytes;
  if (!b64.empty()) {
    const std::string copy(b64);  // g_base64_decode needs a terminated string
    gsize n = 0;
    guchar* raw = g_base64_decode(copy.c_str(), &n);
    bytes.assign(raw, raw + n);
    g_free(raw);
  }

  const char* type = picture_type(bytes);
  if (!type) return {{}, "decode: the picture format could not be recognised (PNG or JPEG expected)"};
  if (auto size = picture_size(bytes); size && size->first * size->second > kMaxPicturePixels)
    return {{}, "decode: the picture is too large (" + std::to_string(size->first) + " x " +
                    std::to_string(size->second) + " pixels)"};

  GError* error = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, &error);
  if (!loader) {
    std::string why = error ? error->message : "no decoder";
    if (error) g_error_free(error);
    return {{}, "decode: " + why};
  }
  const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error);
  // Closing reports a truncated picture; after a failed write it only cleans up.
  GError* close_error = nullptr;
  const bool closed = gdk_pixbuf_loader_close(loader, written ? &close_error : nullptr);
  if (!written || !closed) {
    GError* e = error ? error : close_error;
    std::string why = e && e->message ? e->message : "the picture is damaged";
    if (error) g_error_free(error);
    if (close_error) g_error_free(close_error);
    g_object_unref(loader);
    return {{}, "decode: " + why};
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  if (!pixbuf) {
    g_object_unref(loader);
    return {{}, "decode: the picture holds no image"};
  }
  DecodedPicture out{to_rgba(pixbuf), {}};
  g_object_unref(loader);
  return out;
}

std::optional<std::vector<std::uint8_t>> encode_png(const RgbaImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = "the picture is empty";
    return std::nullopt;
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(image.pixels.data(), GDK_COLORSPACE_RGB, TRUE, 8, image.width,
                                               image.height, image.width * 4, nullptr, nullptr);
  gchar* buffer = nullptr;
  gsize size = 0;
  GError* err = nullptr;
  const bool ok = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", &err, nullptr);
  g_object_unref(pixbuf);
  if (!ok) {
    error = err && err->message ? err->message : "PNG encoding failed";
    if (err) g_error_free(err);
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(reinterpret_cast<std::uint8_t*>(buffer), reinterpret_cast<std::uint8_t*>(buffer) + size);
  g_free(buffer);
  return out;
}

std::string base64_encode(const std::vector<std::uint8_t>& bytes) {
  gchar* text = g_base64_encode(bytes.data(), bytes.size());
  std::string out(text);
  g_free(text);
  return out;
}

}  // namespace tavelon
