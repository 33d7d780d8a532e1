// A place for small secrets that only the current user of the computer can read back:
// the desktop's secret store (libsecret here; the Windows port plugs its own in) or a
// file of the user's own.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace tavelon {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // The secret kept under `name`; nothing when there is none or the store does not answer.
  virtual std::optional<std::string> lookup(const std::string& name) = 0;
  // Keeps `secret` under `name`, replacing an earlier one; false when the store does not
  // answer or refuses.
  virtual bool store(const std::string& name, const std::string& secret) = 0;
};

// The desktop's secret store through libsecret; `scope` (a folder path) keeps the secrets
// of different program profiles apart. When no session bus or secret service answers,
// lookups find nothing and stores fail, without waiting.
std::unique_ptr<SecretStore> desktop_secret_store(const std::string& scope);

// Secrets as files in `folder` (made 0700), each readable and writable by the user only
// (0600). For desktops without a secret service.
std::unique_ptr<SecretStore> user_file_secret_store(const std::string& folder);

}  // namespace tavelon
