/*
 * Puts a picture or UTF-8 text on the desktop clipboard through GTK. Each setter checks its input,
 * makes its own heap copy of the data and hands it to own_clipboard with a serve callback and a
 * free callback. The copy lives until GTK calls the free callback when another program takes the
 * clipboard, or until own_clipboard calls that callback itself when taking the clipboard fails.
 */
#include <gtk/gtk.h>

#include <cstring>

#include "platform/x11_services.h"

namespace tavelon {

namespace {

// Takes the clipboard for `targets`; the data is served on each paste until another
// program takes the clipboard, when `clear` frees it.
Fault own_clipboard(GtkTargetList* targets, GtkClipboardGetFunc get, GtkClipboardClearFunc clear, gpointer data) {
  int n = 0;
  GtkTargetEntry* table = gtk_target_table_new_from_list(targets, &n);
  // The target list is released here, so a caller must not use it after the call.
  gtk_target_list_unref(targets);
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  const gboolean owned = clipboard && gtk_clipboard_set_with_data(clipboard, table, static_cast<guint>(n), get, clear, data);
  gtk_target_table_free(table, n);
  if (owned) return std::nullopt;
  clear(clipboard, data);  // not called by GTK when taking the clipboard failed
  return "the clipboard could not be taken over";
}

}  // namespace

Fault GtkClipboardService::set_image(const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return "the picture is empty";
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height);
  if (!pixbuf) return "not enough memory for the picture";
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  guchar* dst = gdk_pixbuf_get_pixels(pixbuf);
  const size_t row = static_cast<size_t>(image.width) * 4;
  // A pixbuf row may be longer than width * 4 bytes, so rows are copied one at a time at the
  // pixbuf's stride.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(dst + static_cast<size_t>(y) * stride, image.pixels.data() + y * row, row);

  GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add_image_targets(targets, 0, TRUE);
  // The lambdas capture nothing, so they convert to the plain function pointers GTK takes; the
  // pixbuf is served on each paste and released by the clear callback.
  return own_clipboard(
      targets,
      [](GtkClipboard*, GtkSelectionData* selection, guint, gpointer data) {
        gtk_selection_data_set_pixbuf(selection, static_cast<GdkPixbuf*>(data));
      },
      [](GtkClipboard*, gpointer data) { g_object_unref(static_cast<GdkPixbuf*>(data)); }, pixbuf);
}

Fault GtkClipboardService::set_text(const std::string& text) {
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return "the text is not valid UTF-8";
  GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add_text_targets(targets, 0);
  // Kept on the heap because pastes are served after this call returns; the clear callback deletes
  // it, on failure as well.
  auto* copy = new std::string(text);
  return own_clipboard(
      targets,
      [](GtkClipboard*, GtkSelectionData* selection, guint, gpointer data) {
        const auto* s = static_cast<std::string*>(data);
        gtk_selection_data_set_text(selection, s->c_str(), static_cast<gint>(s->size()));
      },
      [](GtkClipboard*, gpointer data) { delete static_cast<std::string*>(data); }, copy);
}

}  // namespace tavelon
