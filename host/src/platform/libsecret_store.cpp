// The desktop's secret store (GNOME Keyring, KWallet and the like) through libsecret.
#include <glib.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <cstring>

#include "platform/secret_store.h"

namespace tavelon {

namespace {

const SecretSchema* schema() {
  static const SecretSchema s = [] {
    SecretSchema built;
    std::memset(&built, 0, sizeof built);
    built.name = TAVELON_APP_ID ".Secret";
    built.flags = SECRET_SCHEMA_NONE;
    built.attributes[0] = {"scope", SECRET_SCHEMA_ATTRIBUTE_STRING};
    built.attributes[1] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return built;
  }();
  return &s;
}

// Without a session bus GLib would start one of its own (dbus-launch) on every call;
// there is then no secret service to answer either.
bool session_bus_known() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  gchar* socket = g_build_filename(runtime, "bus", nullptr);
  const bool exists = g_file_test(socket, G_FILE_TEST_EXISTS);
  g_free(socket);
  return exists;
}

class LibsecretStore : public SecretStore {
 public:
  explicit LibsecretStore(std::string scope) : scope_(std::move(scope)) {}

  std::optional<std::string> lookup(const std::string& name) override {
    if (!session_bus_known()) return std::nullopt;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "scope", scope_.c_str(), "name", name.c_str(), nullptr);
    if (error) g_error_free(error);
    if (!found) return std::nullopt;
    std::string secret = found;
    secret_password_free(found);  // wipes the copy it made
    return secret;
  }

  bool store(const std::string& name, const std::string& secret) override {
    if (!session_bus_known()) return false;
    GError* error = nullptr;
    const std::string label = std::string("Tavelon: ") + name;
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                                   &error, "scope", scope_.c_str(), "name", name.c_str(), nullptr);
    if (error) g_error_free(error);
    return ok;
  }

 private:
  std::string scope_;
};

}  // namespace

std::unique_ptr<SecretStore> desktop_secret_store(const std::string& scope) { return std::make_unique<LibsecretStore>(scope); }

}  // namespace tavelon
