#include <gtk/gtk.h>

#include <cstring>

#include "platform/clipboard_reader.h"
#include "platform/pixbuf_rgba.h"

namespace tavelon {

namespace {

class GtkClipboardReader : public ClipboardReader {
 public:
  void read_image(std::function<void(std::optional<RgbaImage>)> done) override {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    using Done = std::function<void(std::optional<RgbaImage>)>;
    gtk_clipboard_request_image(clipboard, [](GtkClipboard*, GdkPixbuf* pixbuf, gpointer data) {
      auto* cb = static_cast<Done*>(data);
      (*cb)(pixbuf ? std::optional<RgbaImage>(rgba_of_pixbuf(pixbuf)) : std::nullopt);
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
