// Driving LINE PC through its window: launching it, and pasting a picture into
// the open chat or into a group found with LINE's search.
#pragma once

#include <string>

#include "bridge/command_table.h"
#include "platform/platform.h"

namespace tavelon {

// true when LINE PC runs or its program was started; false after falling back to
// opening "line://" with the system.
Outcome line_launch(Platform& p);

Outcome line_pc_send(Platform& p, const std::string& image);

Outcome line_pc_send_group(Platform& p, const std::string& image, const std::string& group);

// Puts a picture on the clipboard; the designer's copy uses it.
Outcome clipboard_write_image(Platform& p, const std::string& image);

}  // namespace tavelon
