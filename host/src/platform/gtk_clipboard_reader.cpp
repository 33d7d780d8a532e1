#include <gtk/gtk.h>

#include <cstring>

#include "platform/clipboard_reader.h"

namespace tavelon {

namespace {

RgbaImage rgba_of(GdkPixbuf* any) {
  GdkPixbuf* pixbuf = gdk_pixbuf_get_has_alpha(any) && gdk_pixbuf_get_n_channels(any) == 4
                          ? GDK_PIXBUF(g_object_ref(any))
                          : gdk_pixbuf_add_alpha(any, FALSE, 0, 0, 0);
  RgbaImage img{gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), {}};
  const size_t row = static_cast<size_t>(img.width) * 4;
  img.pixels.resize(row * img.height);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < img.height; ++y) std::memcpy(img.pixels.data() + y * row, src + static_cast<size_t>(y) * stride, row);
  g_object_unref(pixbuf);
  return img;
}

class GtkClipboardReader : public ClipboardReader {
 public:
  void read_image(std::function<void(std::optional<RgbaImage>)> done) override {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    using Done = std::function<void(std::optional<RgbaImage>)>;
    gtk_clipboard_request_image(clipboard, [](GtkClipboard*, GdkPixbuf* pixbuf, gpointer data) {
      auto* cb = static_cast<Done*>(data);
      (*cb)(pixbuf ? std::optional<RgbaImage>(rgba_of(pixbuf)) : std::nullopt);
      delete cb;
    }, new Done(std::move(done)));
  }
};

}  // namespace

ClipboardReader& gtk_clipboard_reader() {
  static GtkClipboardReader reader;
  return reader;
}

}  // namespace tavelon
