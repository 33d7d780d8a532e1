// Reading a picture from the system clipboard. The answer comes later (on X11 the
// clipboard's owner serves it from its own event loop) and on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/rgba_image.h"

namespace tavelon {

class ClipboardReader {
 public:
  virtual ~ClipboardReader() = default;
  // Answers the first picture the clipboard offers, or nothing when it holds none.
  virtual void read_image(std::function<void(std::optional<RgbaImage>)> done) = 0;
};

// This desktop's clipboard through GTK; valid after gtk_init.
ClipboardReader& gtk_clipboard_reader();

}  // namespace tavelon
