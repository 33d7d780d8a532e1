// A display of our own for runs without one (the command-line batch from cron):
// an Xvfb server started on a free display number, ended with this object.
#pragma once

#include <sys/types.h>

#include <string>

namespace tavelon {

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

  // Starts Xvfb and points DISPLAY at it; false with `error` set when it cannot.
  bool start(std::string& error);

 private:
  pid_t pid_ = -1;
};

// True when DISPLAY names a display (not whether it answers).
bool has_display();

}  // namespace tavelon
