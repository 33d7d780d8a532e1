// Child views: second web views laid over the main view in the main window, for the
// chat services. Positions and sizes are logical pixels of the window's client area.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavelon {

struct ChildRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ChildRect&) const = default;
};

struct ChildViewInfo {
  std::string handle;
  std::string address;  // the page shown now
  ChildRect rect;       // where the window placed it
};

class ChildViews {
 public:
  virtual ~ChildViews() = default;
  // Each answers an error text, or nothing when done.
  virtual std::optional<std::string> create(const std::string& handle, const std::string& address, const ChildRect& rect) = 0;
  virtual std::optional<std::string> place(const std::string& handle, const ChildRect& rect) = 0;
  virtual std::optional<std::string> reload(const std::string& handle) = 0;
  virtual std::optional<ChildRect> rect_of(const std::string& handle) = 0;
  virtual std::vector<ChildViewInfo> list() = 0;
  // The proxy of every child view's connections: a checked proxy address, or empty
  // for direct connections.
  virtual void set_proxy(const std::string& proxy) = 0;
};

}  // namespace tavelon
