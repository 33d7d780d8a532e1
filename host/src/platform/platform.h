// The operating-system services the host commands are written against.
#pragma once

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/processes.h"
#include "platform/screen.h"
#include "platform/window_system.h"

namespace tavelon {

struct Platform {
  WindowSystem& windows;
  Input& input;
  Clipboard& clipboard;
  Screen& screen;
  Processes& processes;
  Clock& clock;
};

// The X11/Linux services of this desktop; valid after gtk_init, for the life of the program.
Platform& x11_platform();

}  // namespace tavelon
