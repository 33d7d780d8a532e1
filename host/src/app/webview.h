// The main web view: private scheme, persistent profile, invoke bridge, native
// dialogs, downloads, automation.
#pragma once

#include <webkit2/webkit2.h>

#include "app/config.h"
#include "bridge/command_table.h"

namespace tavelon {

// Creates the web view for `config`; commands of `table` answer the bridge.
WebKitWebView* create_main_web_view(const AppConfig& config, const CommandTable& table, GtkWindow* window);

}  // namespace tavelon
