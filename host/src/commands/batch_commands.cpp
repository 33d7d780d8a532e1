#include "commands/batch_commands.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

#include "commands/file_commands.h"
#include "commands/picture_codec.h"
#include "commands/write_route.h"

namespace tavelon {

namespace {

std::string os_message(int code) { return std::system_category().message(code) + " (os error " + std::to_string(code) + ")"; }

}  // namespace

Outcome make_batch_folder(const std::string& dir, const std::string& name) {
  if (auto fault = file_name_fault(name)) return Outcome::failure("bad_name: " + *fault);
  if (dir.empty() || dir.find('\0') != std::string::npos || !std::filesystem::path(dir).is_absolute())
    return Outcome::failure("bad_dir: the folder must be given as a full path");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return Outcome::failure("no_folder: " + dir + " is not a folder");
  // Asked of the folder itself, before anything is made: a folder the user may not
  // write into stops the run before its first sheet.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return Outcome::failure("no_permission: " + os_message(errno));
  const std::filesystem::path made = std::filesystem::path(dir) / name;
  if (std::filesystem::create_directory(made, ec); ec) return Outcome::failure("mkdir: " + ec.message());
  // An existing file (not a folder) of that name, or a link to one, cannot hold the sheets.
  if (!std::filesystem::is_directory(made, ec)) return Outcome::failure("mkdir: " + made.string() + " is not a folder");
  return Outcome::success(made.string());
}

Outcome write_batch_file(const std::string& dir, const std::string& name, const std::string& base64) {
  if (auto fault = base64_fault(base64)) return Outcome::failure("bad_data: " + *fault);
  gsize size = 0;
  guchar* raw = g_base64_decode(base64.c_str(), &size);
  std::vector<std::uint8_t> bytes(raw, raw + size);
  g_free(raw);
  if (bytes.empty()) return Outcome::failure("bad_data: no bytes");
  return save_png(dir, name, bytes);
}

void register_batch_commands(CommandTable& table) {
  // The pages' faster way to write the same files: see write_route.h.
  register_write_route_command(table);
  table.add("batch_folder", {{"dir", ArgType::Text}, {"name", ArgType::Text}}, [](const Json& a) {
    return make_batch_folder(a.at("dir").get<std::string>(), a.at("name").get<std::string>());
  });
  table.add_async("batch_write", {{"dir", ArgType::Text}, {"name", ArgType::Text}, {"data", ArgType::Text}},
                  [](const Json& a, Reply reply) {
                    std::thread([dir = a.at("dir").get<std::string>(), name = a.at("name").get<std::string>(),
                                 data = a.at("data").get<std::string>(), reply = std::move(reply)] {
                      reply(write_batch_file(dir, name, data));
                    }).detach();
                  });
}

}  // namespace tavelon
