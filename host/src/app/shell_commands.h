// Commands and facilities the shell itself needs: who runs the program, the device
// identifier, the build settings, and the native folder chooser.
#pragma once

#include <gtk/gtk.h>

#include "app/config.h"
#include "bridge/command_table.h"

namespace tavelon {

void register_shell_commands(CommandTable& table, const AppConfig& config, GtkWindow* window);

}  // namespace tavelon
