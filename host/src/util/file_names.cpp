/*
 * Cleans a suggested name so it can be used inside a folder, and finds a free path for it by
 * adding a counter before the extension.
 */
#include "util/file_names.h"

#include <filesystem>

namespace tavelon {

std::string safe_file_name(const std::string& suggested) {
  std::string out;
  for (unsigned char c : suggested) {
    const bool bad = c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                     c == '"' || c == '<' || c == '>' || c == '|';
    out.push_back(bad ? '_' : static_cast<char>(c));
  }
  // Leading dots and spaces are trimmed after the replacement, so "../a" becomes "_a"; a name made
  // only of dots, spaces or nothing gives "download".
  const auto first = out.find_first_not_of(". ");
  out = first == std::string::npos ? "" : out.substr(first);
  return out.empty() ? "download" : out;
}

std::string unused_path(const std::string& dir, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path base = fs::path(dir) / name;
  std::error_code ec;
  if (!fs::exists(base, ec)) return base.string();
  const std::string stem = base.stem().string();
  const std::string ext = base.extension().string();
  // Counting starts at 2, so a taken "a.txt" gives "a (2).txt", then "a (3).txt", and so on.
  for (int n = 2;; ++n) {
    fs::path p = fs::path(dir) / (stem + " (" + std::to_string(n) + ")" + ext);
    if (!fs::exists(p, ec)) return p.string();
  }
}

}  // namespace tavelon
