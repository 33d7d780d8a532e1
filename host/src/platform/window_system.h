// Top-level windows of the desktop, as the LINE automation sees them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavelon {

using WindowId = std::uint64_t;

// A rectangle in screen pixels: what a user sees as the window, frame included.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // Every top-level window, in the system's enumeration order.
  virtual std::vector<WindowId> top_level_windows() = 0;
  // Shown on the desktop; a minimised window still counts as visible.
  virtual bool is_visible(WindowId w) = 0;
  virtual std::string title(WindowId w) = 0;
  // Owned windows are dialogs and pop-ups of another window.
  virtual bool has_owner(WindowId w) = 0;
  // 0 when the process is unknown.
  virtual int process_id(WindowId w) = 0;
  virtual std::optional<Rect> rect(WindowId w) = 0;
  virtual bool is_minimised(WindowId w) = 0;
  virtual void restore(WindowId w) = 0;
  // Raises and focuses the window; false when the system refused.
  virtual bool bring_to_front(WindowId w) = 0;
  // The top-level window that has the keyboard focus now, where synthetic keys go.
  virtual std::optional<WindowId> active_window() = 0;
};

}  // namespace tavelon
