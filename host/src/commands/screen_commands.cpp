/*
 * Captures the first monitor that Screen lists and answers it as a PNG data address. It fails when
 * there is no monitor or when the capture's size disagrees with the monitor's.
 */
#include "commands/screen_commands.h"

#include "commands/picture_codec.h"

namespace tavelon {

Outcome capture_screen(Screen& screen) {
  const auto monitors = screen.monitors();
  if (monitors.empty()) return Outcome::failure("no_monitor");
  const Monitor& m = monitors.front();
  const auto shot = screen.capture(m);
  if (!shot) return Outcome::failure("Get RGBA data failed");
  // The shot must match the monitor's width and height and hold exactly 4 bytes per pixel before
  // encode_png gets it.
  if (shot->width != m.width || shot->height != m.height ||
      shot->pixels.size() != static_cast<size_t>(m.width) * static_cast<size_t>(m.height) * 4)
    return Outcome::failure("RgbaImage::from_raw failed");
  std::string why;
  const auto png = encode_png(*shot, why);
  if (!png) return Outcome::failure("encode: " + why);
  return Outcome::success("data:image/png;base64," + base64_encode(*png));
}

}  // namespace tavelon
