/*
 * Derives a per-user device identifier from the machine id, or from a random UUID kept in the
 * profile folder when no machine id can be read. device_id finds the kept file, machine_identity
 * picks the id, and device_id_from hashes that id together with the login name under a fixed HMAC
 * key.
 */
#include "util/identity.h"

#include <glib.h>

#include <fstream>
#include <sstream>

#include "util/atomic_file.h"

namespace tavelon {

namespace {
// Only separates our identifier from other programs' hashes of the same machine id.
constexpr const char* kDeviceIdKey = "tavelon-device-id-v1";

std::string read_first_line(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return line;
}
}  // namespace

std::string login_name() {
  const char* name = g_get_user_name();
  return name && *name ? name : "user";
}

std::string device_id_from(const std::string& machine_id_text, const std::string& user) {
  // The newline keeps the two parts apart, so characters moved from one part to the other change
  // the message.
  const std::string message = machine_id_text + "\n" + user;
  gchar* hex = g_compute_hmac_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(kDeviceIdKey),
                                       std::char_traits<char>::length(kDeviceIdKey),
                                       reinterpret_cast<const guchar*>(message.data()), message.size());
  // Only the first 32 of the 64 hex digits of the SHA-256 HMAC are kept.
  std::string id(hex, 32);
  g_free(hex);
  return id;
}

std::string machine_identity(const std::vector<std::string>& machine_id_files, const std::string& kept_id_file) {
  for (const auto& file : machine_id_files)
    if (std::string id = read_first_line(file.c_str()); !id.empty()) return id;
  std::string kept = read_first_line(kept_id_file.c_str());
  // 36 is the length of the UUID text that g_uuid_string_random makes; any other length, empty
  // included, makes a new id.
  if (kept.size() == 36) return kept;
  // A damaged kept id is replaced: it never held more than a random number.
  gchar* fresh = g_uuid_string_random();
  kept = fresh;
  g_free(fresh);
  const std::string line = kept + "\n";
  replace_file(kept_id_file, std::vector<std::uint8_t>(line.begin(), line.end()));
  return kept;
}

std::string device_id(const std::string& profile_dir) {
  gchar* kept = g_build_filename(profile_dir.c_str(), "device-id", nullptr);
  const std::string machine = machine_identity({"/etc/machine-id", "/var/lib/dbus/machine-id"}, kept);
  g_free(kept);
  return device_id_from(machine, login_name());
}

}  // namespace tavelon
