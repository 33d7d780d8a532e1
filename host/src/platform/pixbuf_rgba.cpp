#include "platform/pixbuf_rgba.h"

#include <cstring>

namespace tavelon {

RgbaImage rgba_of_pixbuf(GdkPixbuf* any) {
  GdkPixbuf* pixbuf = gdk_pixbuf_get_has_alpha(any) && gdk_pixbuf_get_n_channels(any) == 4
                          ? GDK_PIXBUF(g_object_ref(any))
                          : gdk_pixbuf_add_alpha(any, FALSE, 0, 0, 0);
  RgbaImage img{gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), {}};
  const size_t row = static_cast<size_t>(img.width) * 4;
  img.pixels.resize(row * static_cast<size_t>(img.height));
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
  for (int y = 0; y < img.height; ++y)
    std::memcpy(img.pixels.data() + static_cast<size_t>(y) * row, src + static_cast<size_t>(y) * stride, row);
  g_object_unref(pixbuf);
  return img;
}

}  // namespace tavelon
