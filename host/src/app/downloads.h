// Downloads from the pages (sheet pictures, fallbacks) go into the user's download
// folder under their suggested name, made safe for the file system and never
// overwriting an earlier file.
#pragma once

#include "util/file_names.h"

#include <webkit2/webkit2.h>

namespace tavelon {

void watch_downloads(WebKitWebContext* context, GtkWindow* window);


}  // namespace tavelon
