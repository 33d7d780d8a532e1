// Replacing a file in one step: the bytes go to a temporary file in the same folder,
// reach the disk, and the temporary file is then renamed over the target. A crash, a
// full disk or a failed write never leaves a half-written file in place of a good
// one, and a symbolic link at the target is replaced, not followed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavelon {

// The system calls the replacement uses; tests put faults in between.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // mkstemp: creates and opens a new file from `pattern` (ending in XXXXXX), never an existing one.
  virtual int make_temp(std::string& pattern);
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual int sync(int fd);
  virtual int close(int fd);
  virtual int rename(const std::string& from, const std::string& to);
  virtual int unlink(const std::string& path);
};

FileOps& system_file_ops();

// Writes `bytes` to `path` as described above. Answers 0, or the errno of the first
// failure; after a failure the old file (if any) is untouched and no temporary file is left.
int replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes, FileOps& ops = system_file_ops());

// The same for a file only its owner may read and write (0600) from its first byte on.
int replace_private_file(const std::string& path, const std::vector<std::uint8_t>& bytes, FileOps& ops = system_file_ops());

}  // namespace tavelon
