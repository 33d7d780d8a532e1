// A picture of the screen for slip intake.
#pragma once

#include "bridge/command_table.h"
#include "platform/screen.h"

namespace tavelon {

// The first monitor at full physical resolution as "data:image/png;base64,...".
Outcome capture_screen(Screen& screen);

}  // namespace tavelon
