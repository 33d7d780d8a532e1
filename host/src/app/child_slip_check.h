// "ตรวจสลิปนี้" (check this slip) on the right-click menu of a picture in a chat
// service's view: the picture is fetched within that view's own session (its
// cookies), checked to be a PNG or JPEG, and handed to the program's pages as a
// host event; the pages open the slip panel with it. The chat page never learns of it.
#pragma once

#include <webkit2/webkit2.h>

#include "commands/child_view_commands.h"

namespace tavelon {

// Adds the menu item to the child view `web`; `cache_dir` holds the fetched picture
// for the moment between download and reading.
void offer_slip_check(WebKitWebView* web, HostEvents& events, const std::string& cache_dir);

// Connected on the child views' context before the ordinary download handling:
// takes the downloads started for a slip check, so they never reach the download folder.
void claim_slip_downloads(WebKitWebContext* context);

}  // namespace tavelon
