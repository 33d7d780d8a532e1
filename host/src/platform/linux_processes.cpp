#include <gio/gio.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/x11_services.h"

namespace tavelon {

namespace {

// The loaders a Windows program runs in under Wine: /proc/PID/exe names these.
bool is_wine_loader(const std::filesystem::path& exe) {
  static const std::set<std::string> names = {"wine", "wine64", "wine-preloader", "wine64-preloader", "wineloader"};
  return names.count(exe.filename().string()) > 0;
}

std::optional<std::string> first_argument(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::string argv0;
  if (!in || !std::getline(in, argv0, '\0') || argv0.empty()) return std::nullopt;
  return argv0;
}

}  // namespace

std::optional<std::string> LinuxProcesses::image_path(int pid) {
  if (pid <= 0) return std::nullopt;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
  if (ec || exe.empty()) return std::nullopt;
  // Under Wine the Windows path of the program is its first argument.
  if (is_wine_loader(exe)) return first_argument(pid);
  return exe.string();
}

int LinuxProcesses::start(const std::vector<std::string>& argv) {
  if (argv.empty()) return 0;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  GPid pid = 0;
  GError* error = nullptr;
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
  if (!g_spawn_async(nullptr, args.data(), nullptr, flags, nullptr, nullptr, &pid, &error)) {
    g_error_free(error);
    return 0;
  }
  // Reaped by the main loop when it ends, so no zombie is left behind.
  g_child_watch_add(pid, [](GPid child, gint, gpointer) { g_spawn_close_pid(child); }, nullptr);
  return static_cast<int>(pid);
}

bool LinuxProcesses::open_with_system(const std::string& target) {
  gchar* scheme = g_uri_parse_scheme(target.c_str());
  const bool is_uri = scheme != nullptr;
  g_free(scheme);
  std::string uri = target;
  if (!is_uri) {
    gchar* u = g_filename_to_uri(target.c_str(), nullptr, nullptr);
    if (!u) return false;
    uri = u;
    g_free(u);
  }
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return true;
  g_error_free(error);
  // No handler known to GIO: the desktop's own opener may still know one.
  gchar* opener = g_find_program_in_path("xdg-open");
  const bool found = opener != nullptr;
  g_free(opener);
  return found && start({"xdg-open", uri}) != 0;
}

std::optional<std::string> LinuxProcesses::env(const std::string& name) {
  const char* v = g_getenv(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

bool LinuxProcesses::file_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string LinuxProcesses::home_dir() { return g_get_home_dir(); }

std::string LinuxProcesses::user_name() { return g_get_user_name(); }

}  // namespace tavelon
