// Downloads from the pages (sheet pictures, fallbacks) go into the user's download
// folder under their suggested name, made safe for the file system and never
// overwriting an earlier file.
#pragma once

#include "bridge/command_table.h"
#include "util/file_names.h"

#include <string>

#include <webkit2/webkit2.h>

namespace tavelon {

// A download carrying this key on its object belongs to another part of the program
// (connected to "download-started" before `watch_downloads`); it is left alone.
constexpr const char* kClaimedDownloadKey = "tavelon-claimed-download";

void watch_downloads(WebKitWebContext* context, GtkWindow* window);

// The folder downloads go into (the user's download folder, else ~/Downloads).
std::string download_dir();

// `download_dir`: answers {"path": the download folder}, so the pages can say where a
// download went and open that folder with `open_folder`.
void register_download_commands(CommandTable& table);

}  // namespace tavelon
