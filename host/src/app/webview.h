// The main web view: private scheme, persistent profile, invoke bridge, native
// dialogs, downloads, automation.
#pragma once

#include <webkit2/webkit2.h>

#include "app/config.h"
#include "bridge/command_table.h"

namespace tavelon {

// Creates the web view for `config`; commands of `table` answer the bridge.
WebKitWebView* create_main_web_view(const AppConfig& config, const CommandTable& table, GtkWindow* window);

// For views that show pages not ours (the chat services): a content manager with no
// bridge script and no message handler at all, and settings without developer tools
// or script clipboard access. Each child view gets its own.
WebKitUserContentManager* content_manager_without_bridge();
WebKitSettings* settings_for_outside_pages();

}  // namespace tavelon
