/*
 * Tests capture_screen against a FakeDesktop. On success the answer is a PNG data address whose
 * decoded pixels equal the fake shot of the first monitor; each failing stage answers its own
 * error text.
 */
#include "commands/screen_commands.h"

#include <gtest/gtest.h>

#include "commands/picture_codec.h"
#include "fakes/fake_desktop.h"
#include "fakes/test_pictures.h"

namespace tavelon {
namespace {

TEST(CaptureScreen, AnswersTheFirstMonitorAsAPngDataAddress) {
  fakes::FakeDesktop d;
  // Only the first monitor, 6 x 4, is captured; the shot is sized to match it, and the second,
  // larger monitor is ignored.
  d.screens = {{0, 0, 6, 4}, {6, 0, 10, 10}};
  d.shot = fakes::pattern_picture(6, 4);
  const Outcome r = capture_screen(d);
  ASSERT_TRUE(r.ok) << r.error;
  const std::string text = r.value.get<std::string>();
  const std::string prefix = "data:image/png;base64,";
  ASSERT_EQ(text.rfind(prefix, 0), 0u);
  const auto back = picture_from_text(text);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.image.pixels, d.shot->pixels);
  // The part after the prefix must be well-formed base64, with no fault found.
  EXPECT_EQ(base64_fault(text.substr(prefix.size())), std::nullopt);
}

TEST(CaptureScreen, ReportsEachFailure) {
  fakes::FakeDesktop d;
  // The failures are met in order: no monitors, then a monitor but no shot, then a shot whose size
  // or pixel count does not fit that monitor.
  EXPECT_EQ(capture_screen(d).error, "no_monitor");
  d.screens = {{0, 0, 6, 4}};
  EXPECT_EQ(capture_screen(d).error, "Get RGBA data failed");
  d.shot = fakes::pattern_picture(5, 4);
  // A 5 x 4 shot for a 6 x 4 monitor is refused, as is a 6 x 4 shot one byte short.
  EXPECT_EQ(capture_screen(d).error, "RgbaImage::from_raw failed");
  d.shot = fakes::pattern_picture(6, 4);
  d.shot->pixels.pop_back();
  EXPECT_EQ(capture_screen(d).error, "RgbaImage::from_raw failed");
}

}  // namespace
}  // namespace tavelon
