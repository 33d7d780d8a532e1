// The system clipboard. The setters answer nothing on success, or the clipboard's
// description of why it refused.
#pragma once

#include <optional>
#include <string>

#include "platform/rgba_image.h"

namespace tavelon {

using Fault = std::optional<std::string>;

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual Fault set_image(const RgbaImage& image) = 0;
  virtual Fault set_text(const std::string& text) = 0;
};

}  // namespace tavelon
