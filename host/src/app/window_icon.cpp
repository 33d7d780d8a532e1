/*
 * Loads the program's window icons from the built-in asset table: each PNG entry is decoded into a
 * pixbuf, and the ones that load are handed to the window as its icon list.
 */
#include "app/window_icon.h"

#include "assets/asset_table.h"

namespace tavelon {

namespace {
GdkPixbuf* load_icon(const char* key) {
  auto asset = serve_asset(AssetTable::builtin(), key);
  // serve_asset falls back to other candidates, ending with "/index.html", so an icon that is
  // missing would come back as a page; only an exact key match counts.
  if (!asset || asset->key != key) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GdkPixbuf* pix = nullptr;
  if (gdk_pixbuf_loader_write(loader, asset->body.data(), asset->body.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    pix = gdk_pixbuf_loader_get_pixbuf(loader);
    // The loader owns the pixbuf, so it gets its own reference to outlive the loader's unref
    // below.
    if (pix) g_object_ref(pix);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return pix;
}
}  // namespace

void set_window_icon(GtkWindow* window) {
  GList* icons = nullptr;
  for (const char* key : {"/appicon/128x128.png", "/appicon/128x128@2x.png"})
    if (GdkPixbuf* p = load_icon(key)) icons = g_list_append(icons, p);
  if (icons) gtk_window_set_icon_list(window, icons);
  // The list and the references taken in load_icon are dropped whether or not any icon was set.
  g_list_free_full(icons, g_object_unref);
}

}  // namespace tavelon
