#include "commands/host_commands.h"

#include <gtest/gtest.h>

#include "fakes/fake_desktop.h"
#include "fakes/test_pictures.h"

namespace tavelon {
namespace {

class HostCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes::FakeWindow line;
    line.id = 7;
    desktop.windows = {line};
    desktop.programs = {{100, "/opt/line/line.exe"}};
    register_host_commands(table, platform);
  }
  fakes::FakeDesktop desktop;
  Platform platform = desktop.platform();
  CommandTable table;
  std::string png = fakes::base64_of(fakes::png_bytes(fakes::pattern_picture(2, 2)));
};

TEST_F(HostCommands, AllAreRegistered) {
  for (const char* name : {"save_png", "open_folder", "capture_screen", "line_launch", "line_pc_send",
                           "line_pc_send_group", "clipboard_write_image"})
    EXPECT_TRUE(table.has(name)) << name;
}

TEST_F(HostCommands, WrongArgumentsNameTheCommandAndTouchNothing) {
  const std::pair<const char*, Json> calls[] = {
      {"line_pc_send", Json{{"image", 5}}},
      {"line_pc_send_group", Json{{"image", png}}},
      {"line_pc_send_group", Json{{"image", png}, {"group", nullptr}}},
      {"save_png", Json{{"dir", "/tmp"}, {"name", "a.png"}, {"bytes", "iVBOR"}}},
      {"open_folder", Json{{"path", Json::array({"/tmp"})}}},
      {"clipboard_write_image", Json::object()},
  };
  for (const auto& [name, args] : calls) {
    const Outcome r = table.dispatch(name, args);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
  }
  EXPECT_TRUE(desktop.timeline.empty());
}

TEST_F(HostCommands, AnyGroupNameIsPastedAsItIs) {
  const std::string names[] = {"กลุ่ม \"VIP\" 'หวย' `$(rm -rf ~)`; & | >", "line one\nline two\r\n\t",
                               std::string(10000, 'x') + "ท้าย"};
  for (const auto& group : names) {
    desktop.timeline.clear();
    const Outcome r = table.dispatch("line_pc_send_group", Json{{"image", png}, {"group", group}});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(desktop.actions()[1], "clipboard text " + group);
  }
}

TEST_F(HostCommands, DispatchesToTheCommands) {
  EXPECT_EQ(table.dispatch("line_launch", Json::object()).value, true);
  EXPECT_EQ(table.dispatch("capture_screen", Json::object()).error, "no_monitor");
  EXPECT_TRUE(table.dispatch("clipboard_write_image", Json{{"image", png}}).ok);
  EXPECT_EQ(desktop.clipboard, "image 2x2");
}

}  // namespace
}  // namespace tavelon
