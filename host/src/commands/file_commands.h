// Writing a picture file into a chosen folder, and opening a folder or a web
// address with the system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/command_table.h"
#include "platform/processes.h"

namespace tavelon {

// Why `name` cannot be written inside a chosen folder: it must be a plain file name,
// so that it can never point outside that folder, and show what it is (no control
// or text-direction characters).
std::optional<std::string> file_name_fault(const std::string& name);

// Writes `bytes` to `dir` joined with `name`, replacing an existing file in one step
// (the old file stays whole when the write fails); answers the path.
Outcome save_png(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes);

// True for addresses the system may open: http and https only.
bool is_web_address(const std::string& text);

// Opens an existing local folder or a web address with the system's opener and
// answers null at once; anything else is silently left alone.
Outcome open_folder(Processes& processes, const std::string& path);

}  // namespace tavelon
