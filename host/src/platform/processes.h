// Processes, programs and the few environment facts the commands need.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavelon {

class Processes {
 public:
  virtual ~Processes() = default;
  // Full path of the program a process runs; for a Windows program under Wine its
  // Windows path. Nothing when the process cannot be inspected.
  virtual std::optional<std::string> image_path(int pid) = 0;
  // Starts argv[0] (looked up in PATH) with the rest as its arguments, no shell, not
  // waited for. Answers the process id, or 0 when it could not be started.
  virtual int start(const std::vector<std::string>& argv) = 0;
  // Hands a file path or an address to the system's opener, not waited for.
  virtual bool open_with_system(const std::string& target) = 0;
  virtual std::optional<std::string> env(const std::string& name) = 0;
  virtual bool file_exists(const std::string& path) = 0;
  virtual std::string home_dir() = 0;
  virtual std::string user_name() = 0;
};

}  // namespace tavelon
