// Safe file names for files the program writes on the user's behalf.
#pragma once

#include <string>

namespace tavelon {

// Forbidden characters (/ \ : * ? " < > | and control characters) become "_";
// leading dots and spaces are dropped so that no hidden or relative name results.
std::string safe_file_name(const std::string& suggested);

// `dir`/`name`, or `name (2)`, `name (3)`... for the first path that does not exist.
std::string unused_path(const std::string& dir, const std::string& name);

}  // namespace tavelon
