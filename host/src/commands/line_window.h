// Finding LINE PC's main window among the desktop's top-level windows.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace tavelon {

// True when the program path ends in "\line.exe" or "/line.exe", in any case.
bool is_line_program(const std::string& path);

// The largest visible, titled, unowned top-level window of a program named
// line.exe; on equal area the earlier one. Found afresh on every call.
std::optional<WindowId> find_line_window(WindowSystem& windows, Processes& processes);

}  // namespace tavelon
