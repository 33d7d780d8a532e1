#pragma once

#include <gtk/gtk.h>

namespace tavelon {

// The program's icon, from the packed pages ("/appicon/*.png").
void set_window_icon(GtkWindow* window);

}  // namespace tavelon
