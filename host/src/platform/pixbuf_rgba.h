// GdkPixbuf pictures (decoders, the clipboard) as tightly packed 8-bit RGBA.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/rgba_image.h"

namespace tavelon {

// Any 8-bit RGB or RGBA pixbuf; a picture without alpha gets an opaque one.
RgbaImage rgba_of_pixbuf(GdkPixbuf* any);

}  // namespace tavelon
