/*
 * Turns picture text from the pages into RGBA pixels, and RGBA pixels into PNG base64 for answers.
 * Text goes through base64_fault, then glib's decoder, then decode_picture. decode_picture picks a
 * gdk-pixbuf loader from the leading bytes and wires two signal handlers to a SizeCheck on its own
 * stack, so the header size is checked before pixel memory is made. encode_png and base64_encode
 * serve the reverse path.
 */
#include "commands/picture_codec.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

#include "platform/pixbuf_rgba.h"

namespace tavelon {

namespace {

bool is_base64_letter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::string describe_byte(unsigned char c) {
  // Printable ASCII other than space is quoted as itself. Anything else, including space, is shown
  // as its number, so an error text never carries control characters.
  if (c >= 0x21 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
  return "byte " + std::to_string(c);
}

// The gdk-pixbuf loader for a picture, recognised by its first bytes.
const char* picture_type(const std::vector<std::uint8_t>& b) {
  static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Anything other than these two signatures yields nullptr, which decode_picture reports as an
  // unrecognised format.
  if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return "png";
  if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return "jpeg";
  return nullptr;
}

// The product is taken in 64 bits, so 16384 x 16384 = 268,435,456 is compared without overflowing
// int. Against the default limit of 16,777,216 pixels it is refused.
bool within_limit(int width, int height, std::int64_t max_pixels) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) <= max_pixels;
}

std::string too_large(int width, int height) {
  return "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)";
}

// What the decoder reported about the picture before and while it made room for the pixels.
struct SizeCheck {
  // The limit handed to within_limit by decode_picture.
  std::int64_t max_pixels;
  bool size_known = false;
  bool allocated = false;
  std::string refusal;
};

// The decoder tells the size it read from the picture's header before any pixel
// memory exists; a size of 0 x 0 makes it stop there with an error.
void on_size_prepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
  auto* check = static_cast<SizeCheck*>(data);
  check->size_known = true;
  if (within_limit(width, height, check->max_pixels)) return;
  // A zero or negative size gets its own text rather than too_large's numbers.
  check->refusal = width > 0 && height > 0 ? too_large(width, height) : "the picture's size is unknown";
  gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// The loader has made its pixel buffer; decode_picture reports this as pixels_allocated, so a
// caller can tell whether a refusal came before memory was taken.
void on_area_prepared(GdkPixbufLoader*, gpointer data) { static_cast<SizeCheck*>(data)->allocated = true; }

}  // namespace

std::optional<std::string> base64_fault(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (is_base64_letter(c)) continue;
    // Padding: one or two "=" that end the text.
    const bool padding = c == '=' && (i + 1 == text.size() || (i + 2 == text.size() && text[i + 1] == '='));
    if (!padding) return "invalid character " + describe_byte(c) + " at offset " + std::to_string(i);
    // With a length that is a multiple of 4, the padding test has already proven that only "="
    // remains, so scanning stops. Otherwise the loop goes on and the length test reports the
    // fault; for example "QUJD=" (length 5) ends in padding but fails as length 5.
    if (text.size() % 4 == 0) break;
  }
  if (text.size() % 4 != 0) return "invalid length " + std::to_string(text.size()) + " (not a multiple of 4)";
  return std::nullopt;
}

DecodedPicture picture_from_text(const std::string& text) {
  const size_t comma = text.rfind(',');
  // Everything up to the last comma, such as a "data:image/png;base64" head, is dropped. Text
  // without a comma is taken whole as base64.
  const std::string_view b64 = comma == std::string::npos ? std::string_view(text) : std::string_view(text).substr(comma + 1);
  if (auto fault = base64_fault(b64)) return {{}, "bad_image: " + *fault};

  std::vector<std::uint8_t> bytes;
  // Empty text passes base64_fault and leaves bytes empty, which picture_type then refuses as
  // unrecognised.
  if (!b64.empty()) {
    const std::string copy(b64);  // g_base64_decode needs a terminated string
    gsize n = 0;
    guchar* raw = g_base64_decode(copy.c_str(), &n);
    bytes.assign(raw, raw + n);
    g_free(raw);
  }

  return decode_picture(bytes);
}

DecodedPicture decode_picture(const std::vector<std::uint8_t>& bytes, std::int64_t max_pixels) {
  const char* type = picture_type(bytes);
  if (!type) return {{}, "decode: the picture format could not be recognised (PNG or JPEG expected)"};

  GError* error = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, &error);
  if (!loader) {
    std::string why = error ? error->message : "no decoder";
    if (error) g_error_free(error);
    return {{}, "decode: " + why};
  }
  // Both handlers receive this stack object's address. Every write and close that can fire them
  // happens before this function returns.
  SizeCheck check{max_pixels, false, false, {}};
  g_signal_connect(loader, "size-prepared", G_CALLBACK(on_size_prepared), &check);
  g_signal_connect(loader, "area-prepared", G_CALLBACK(on_area_prepared), &check);
  const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error);
  // Closing reports a truncated picture; after a failed write it only cleans up.
  GError* close_error = nullptr;
  const bool closed = gdk_pixbuf_loader_close(loader, written ? &close_error : nullptr);
  std::string why;
  // A refusal from on_size_prepared wins over the loader's own error, because stopping the loader
  // at 0 x 0 also makes it report an error.
  if (!check.refusal.empty()) {
    why = check.refusal;
  } else if (!written || !closed) {
    GError* e = error ? error : close_error;
    why = e && e->message ? e->message : "the picture is damaged";
  }
  if (error) g_error_free(error);
  if (close_error) g_error_free(close_error);
  GdkPixbuf* pixbuf = why.empty() ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // A pixbuf for which size-prepared never fired had its size go unchecked before allocation, so
  // it is refused as well.
  if (why.empty() && (!check.size_known || !pixbuf)) why = "the picture's size is unknown";
  // The finished pixbuf's own size is checked once more against the same limits.
  if (why.empty() && !within_limit(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), max_pixels))
    why = too_large(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf));
  DecodedPicture out;
  // Set on failure as well as on success.
  out.pixels_allocated = check.allocated;
  if (why.empty()) out.image = rgba_of_pixbuf(pixbuf);
  else out.error = "decode: " + why;
  // The pixbuf belongs to the loader, so the loader is released only after rgba_of_pixbuf has
  // copied the pixels out.
  g_object_unref(loader);
  return out;
}

std::optional<std::vector<std::uint8_t>> encode_png(const RgbaImage& image, std::string& error) {
  // A width above INT32_MAX / 4 would overflow the int row stride width * 4 passed below. The size
  // test demands exactly 4 bytes per pixel, with no padding between rows.
  if (image.width <= 0 || image.height <= 0 || image.width > (INT32_MAX / 4) ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    error = "the picture is empty";
    return std::nullopt;
  }
  // The pixbuf borrows image.pixels without copying and has no destroy function, so it is released
  // right after saving, while image is still alive.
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
  // The bytes are copied out of glib's buffer so it can be freed with g_free.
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
