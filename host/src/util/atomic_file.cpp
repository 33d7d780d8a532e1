#include "util/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tavelon {

int FileOps::make_temp(std::string& pattern) { return ::mkostemp(pattern.data(), O_CLOEXEC); }
ssize_t FileOps::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileOps::sync(int fd) { return ::fsync(fd); }
int FileOps::close(int fd) { return ::close(fd); }
int FileOps::rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }
int FileOps::unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileOps& system_file_ops() {
  static FileOps ops;
  return ops;
}

namespace {

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename itself reaches the disk only with the folder; a failure here loses nothing.
void sync_folder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int replace_with_mode(const std::string& path, const std::vector<std::uint8_t>& bytes, FileOps& ops, mode_t mode) {
  const std::string dir = folder_of(path);
  const std::string base = path.substr(path.rfind('/') + 1);
  // Hidden and marked as ours, so a leftover after a power cut is recognisable.
  std::string temp = (dir == "/" ? "" : dir) + "/." + base.substr(0, 200) + ".tavelon-XXXXXX";
  const int fd = ops.make_temp(temp);
  if (fd < 0) return errno;
  ::fchmod(fd, mode);

  int failure = 0;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (!failure && ops.sync(fd) != 0) failure = errno;
  if (ops.close(fd) != 0 && !failure) failure = errno;
  if (!failure && ops.rename(temp, path) != 0) failure = errno;
  if (failure) {
    ops.unlink(temp);
    return failure;
  }
  sync_folder(dir);
  return 0;
}

}  // namespace

int replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes, FileOps& ops) {
  return replace_with_mode(path, bytes, ops, 0644);
}

int replace_private_file(const std::string& path, const std::vector<std::uint8_t>& bytes, FileOps& ops) {
  return replace_with_mode(path, bytes, ops, 0600);
}

}  // namespace tavelon
