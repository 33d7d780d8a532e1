// Pauses between input steps.
#pragma once

namespace tavelon {

class Clock {
 public:
  virtual ~Clock() = default;
  // Waits `ms` milliseconds. Implementations keep the program's event loop running
  // meanwhile, so that the clipboard it owns is served to the program pasting.
  virtual void pause(int ms) = 0;
};

}  // namespace tavelon
