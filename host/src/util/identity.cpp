#include "util/identity.h"

#include <glib.h>

#include <fstream>
#include <sstream>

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
  const std::string message = machine_id_text + "\n" + user;
  gchar* hex = g_compute_hmac_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(kDeviceIdKey),
                                       std::char_traits<char>::length(kDeviceIdKey),
                                       reinterpret_cast<const guchar*>(message.data()), message.size());
  std::string id(hex, 32);
  g_free(hex);
  return id;
}

std::string device_id() {
  std::string machine = read_first_line("/etc/machine-id");
  if (machine.empty()) machine = read_first_line("/var/lib/dbus/machine-id");
  if (machine.empty()) machine = g_get_host_name();
  return device_id_from(machine, login_name());
}

}  // namespace tavelon
