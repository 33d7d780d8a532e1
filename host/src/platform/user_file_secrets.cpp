// Secrets kept as files only the user may read, for desktops without a secret service.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "platform/secret_store.h"
#include "util/atomic_file.h"

namespace tavelon {

namespace {

bool plain_name(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

class UserFileSecretStore : public SecretStore {
 public:
  explicit UserFileSecretStore(std::string folder) : folder_(std::move(folder)) {}

  std::optional<std::string> lookup(const std::string& name) override {
    if (!plain_name(name)) return std::nullopt;
    const int fd = ::open(path(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string secret;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) secret.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    if (n < 0) return std::nullopt;
    return secret;
  }

  bool store(const std::string& name, const std::string& secret) override {
    if (!plain_name(name) || !make_folder()) return false;
    return replace_private_file(path(name), std::vector<std::uint8_t>(secret.begin(), secret.end())) == 0;
  }

 private:
  std::string path(const std::string& name) const { return folder_ + "/" + name + ".secret"; }

  bool make_folder() const {
    if (::mkdir(folder_.c_str(), 0700) == 0) return true;
    struct stat st;
    return errno == EEXIST && ::lstat(folder_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
  }

  std::string folder_;
};

}  // namespace

std::unique_ptr<SecretStore> user_file_secret_store(const std::string& folder) {
  return std::make_unique<UserFileSecretStore>(folder);
}

}  // namespace tavelon
