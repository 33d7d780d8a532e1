#include "commands/file_commands.h"

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "util/atomic_file.h"

namespace tavelon {

namespace {

// The system's message and number, as in "No such file or directory (os error 2)".
Outcome os_error(int code) {
  return Outcome::failure(std::system_category().message(code) + " (os error " + std::to_string(code) + ")");
}

bool starts_with_ignoring_case(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// Controls (C0, DEL, C1) and the marks that reorder text on screen, which can make
// "gpj.exe" look like "exe.jpg": U+200E/F, U+202A-U+202E, U+2066-U+2069.
std::optional<std::string> hidden_character_fault(const std::string& name) {
  if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) return "the file name is not valid UTF-8";
  for (const char* p = name.data(); p < name.data() + name.size(); p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    const bool control = c < 0x20 || (c >= 0x7f && c <= 0x9f);
    const bool direction = c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
    if (control || direction) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", c);
      return std::string("the file name must not contain the ") + (control ? "control" : "text-direction") +
             " character " + code;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> file_name_fault(const std::string& name) {
  if (name.empty()) return "the file name is empty";
  if (name == "." || name == "..") return "the file name \"" + name + "\" names a folder";
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    return "the file name must not contain a path separator";
  if (std::filesystem::path(name).has_root_path()) return "the file name must not be an absolute path";
  return hidden_character_fault(name);
}

Outcome save_png(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  if (auto fault = file_name_fault(name)) return Outcome::failure("bad_name: " + *fault);
  if (dir.find('\0') != std::string::npos) return os_error(EINVAL);
  if (dir.empty() || !std::filesystem::path(dir).is_absolute())
    return Outcome::failure("bad_dir: the folder must be given as a full path");

  // The separator is added only when `dir` does not already end with one.
  const std::string path = (std::filesystem::path(dir) / name).string();
  if (const int code = replace_file(path, bytes)) return os_error(code);
  return Outcome::success(path);
}

bool is_web_address(const std::string& text) {
  const size_t prefix = starts_with_ignoring_case(text, "https://")  ? 8
                        : starts_with_ignoring_case(text, "http://") ? 7
                                                                     : 0;
  if (prefix == 0 || text.size() == prefix) return false;
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

Outcome open_folder(Processes& processes, const std::string& path) {
  std::error_code ec;
  // A folder the user can see, or a web page; never a file, which its opener might run.
  const bool local_folder = !path.empty() && path.find('\0') == std::string::npos &&
                            std::filesystem::path(path).is_absolute() && std::filesystem::is_directory(path, ec);
  if (local_folder || is_web_address(path)) processes.open_with_system(path);
  return Outcome::success();
}

}  // namespace tavelon
