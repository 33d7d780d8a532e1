#include "commands/line_commands.h"

#include <gtest/gtest.h>

#include "fakes/fake_desktop.h"
#include "fakes/test_pictures.h"

namespace tavelon {
namespace {

using fakes::FakeDesktop;
using fakes::FakeWindow;
using Steps = std::vector<std::string>;

// A maximised-looking window whose frame starts off screen; its width (1301) makes
// the 60 % column a truncated division: -8 + 780 = 772.
class LineSend : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeWindow line;
    line.id = 1;
    line.rect = Rect{-8, -8, 1293, 900};
    desktop.windows = {line};
    desktop.programs = {{100, "/opt/line/line.exe"}};
  }
  Outcome send() { return line_pc_send(p, picture); }
  Outcome send_group(const std::string& group = "กลุ่ม A") { return line_pc_send_group(p, picture, group); }

  FakeDesktop desktop;
  Platform p = desktop.platform();
  std::string picture = "data:image/png;base64," + fakes::base64_of(fakes::png_bytes(fakes::pattern_picture(4, 3)));
};

TEST_F(LineSend, PastesIntoTheOpenChatWithEveryPause) {
  const Outcome r = send();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, nullptr);
  EXPECT_EQ(desktop.timeline, (Steps{"clipboard image 4x3", "front 1", "pause 700", "move 772,845", "pause 150", "click",
                                     "pause 350", "ctrl+v", "pause 1300", "enter"}));
}

TEST_F(LineSend, GroupSearchesOpensAndPastesWithEveryPause) {
  const Outcome r = send_group();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, nullptr);
  EXPECT_EQ(desktop.timeline,
            (Steps{"front 1", "pause 700", "clipboard text กลุ่ม A",
                   "move 187,74", "pause 140", "click", "pause 250", "ctrl+a", "pause 80", "ctrl+v", "pause 1100",
                   "move 187,142", "pause 140", "click", "pause 850",
                   "clipboard image 4x3",
                   "move 772,800", "pause 140", "click", "pause 300",
                   "ctrl+v", "pause 1300", "enter"}));
}

TEST_F(LineSend, RestoresAMinimisedWindowBeforeBringingItToFront) {
  desktop.windows[0].minimised = true;
  ASSERT_TRUE(send().ok);
  EXPECT_EQ((Steps{desktop.timeline[1], desktop.timeline[2]}), (Steps{"restore 1", "front 1"}));
  desktop.timeline.clear();
  desktop.windows[0].minimised = true;
  ASSERT_TRUE(send_group().ok);
  EXPECT_EQ((Steps{desktop.timeline[0], desktop.timeline[1]}), (Steps{"restore 1", "front 1"}));
}

TEST_F(LineSend, WithoutLineTheSendLeavesThePictureOnTheClipboardAndTheGroupSendDoesNot) {
  desktop.windows.clear();
  EXPECT_EQ(send().error, "line_not_open");
  EXPECT_EQ(desktop.clipboard, "image 4x3");
  EXPECT_EQ(desktop.actions(), (Steps{"clipboard image 4x3"}));

  desktop.clipboard = "empty";
  desktop.timeline.clear();
  EXPECT_EQ(send_group().error, "line_not_open");
  EXPECT_EQ(desktop.clipboard, "empty");
  EXPECT_TRUE(desktop.timeline.empty());
}

TEST_F(LineSend, WithoutARectangleTheSendStillPastesButTheGroupSendStops) {
  desktop.windows[0].loses_rect_in_front = true;
  ASSERT_TRUE(send().ok);
  EXPECT_EQ(desktop.timeline, (Steps{"clipboard image 4x3", "front 1", "pause 700", "ctrl+v", "pause 1300", "enter"}));

  desktop.timeline.clear();
  desktop.windows[0].rect = Rect{0, 0, 800, 600};
  EXPECT_EQ(send_group().error, "no_rect");
  EXPECT_EQ(desktop.timeline, (Steps{"front 1", "pause 700"}));
}

TEST_F(LineSend, ClipboardRefusalsStopTheCommandWithTheirDescription) {
  desktop.image_refusal = "owned by another program";
  EXPECT_EQ(send().error, "set_image: owned by another program");
  EXPECT_TRUE(desktop.timeline.empty());  // nothing typed into any window

  // The group send refuses after opening the chat, before touching the message box.
  const Outcome r = send_group();
  EXPECT_EQ(r.error, "set_image: owned by another program");
  const Steps a = desktop.actions();
  EXPECT_EQ(a.back(), "click");
  EXPECT_EQ(std::count(a.begin(), a.end(), "enter"), 0);
  EXPECT_EQ(std::count(a.begin(), a.end(), "click"), 2);

  desktop.timeline.clear();
  desktop.image_refusal.reset();
  desktop.text_refusal = "no owner";
  EXPECT_EQ(send_group().error, "set_text: no owner");
  EXPECT_EQ(desktop.timeline, (Steps{"front 1", "pause 700"}));
}

// Another window takes the focus during one of the pauses: nothing more is typed or
// clicked, and the send stops with "focus_lost".
TEST_F(LineSend, StopsWhenAnotherWindowTakesTheFocus) {
  struct Case {
    bool group;
    int stolen_at;       // the pause during which the focus goes elsewhere
    const char* last;    // the last input that still reached LINE ("" for none)
  };
  const Case cases[] = {
      {false, 700, ""},        // right after bringing LINE forward: no click
      {false, 150, ""},        // while the cursor moves to the message box
      {false, 350, "click"},   // before the paste
      {false, 1300, "ctrl+v"}, // before the Enter
      {true, 700, ""},
      {true, 250, "click"},    // before selecting the old search text
      {true, 80, "ctrl+a"},    // before pasting the group name
      {true, 1100, "ctrl+v"},  // before opening the first result
      {true, 300, "click"},    // before pasting the picture
      {true, 1300, "ctrl+v"},  // before the Enter
  };
  FakeWindow editor;  // another program's window
  editor.id = desktop.focus_thief;
  editor.pid = 200;
  editor.title = "notes";
  desktop.windows.push_back(editor);
  for (const auto& c : cases) {
    desktop.timeline.clear();
    desktop.focus_stolen_at_pause = c.stolen_at;
    const Outcome r = c.group ? send_group() : send();
    EXPECT_EQ(r.error, "focus_lost") << c.group << " " << c.stolen_at;
    const Steps a = desktop.actions();
    const Steps inputs = [&] {
      Steps out;
      for (const auto& e : a)
        if (e == "click" || e == "enter" || e.rfind("ctrl+", 0) == 0) out.push_back(e);
      return out;
    }();
    EXPECT_EQ(inputs.empty() ? "" : inputs.back(), std::string(c.last)) << c.group << " " << c.stolen_at;
    EXPECT_EQ(std::count(a.begin(), a.end(), "enter"), 0);
  }
}

TEST_F(LineSend, AnotherWindowOfLinesOwnProcessMayHoldTheFocus) {
  FakeWindow popup;
  popup.id = 2;
  popup.owned = true;
  desktop.windows.push_back(popup);  // same process as the main window
  desktop.focus_thief = 2;
  desktop.focus_stolen_at_pause = 250;
  EXPECT_TRUE(send_group().ok);
}

TEST_F(LineSend, BadPicturesFailBeforeAnythingHappens) {
  const std::pair<std::string, std::string> cases[] = {
      {"data:image/png;base64,@@@@", "bad_image: "},
      {"QUJD=", "bad_image: "},
      {fakes::base64_of(std::string("just a text file\n")), "decode: "},
  };
  for (const auto& [image, prefix] : cases) {
    picture = image;
    EXPECT_EQ(send().error.rfind(prefix, 0), 0u) << image << " -> " << send().error;
    EXPECT_EQ(send_group().error.rfind(prefix, 0), 0u) << image;
  }
  EXPECT_TRUE(desktop.timeline.empty());
}

TEST_F(LineSend, AcceptsJpegAndBareBase64) {
  picture = fakes::base64_of(fakes::jpeg_bytes(fakes::pattern_picture(9, 5)));
  ASSERT_TRUE(send_group().ok);
  EXPECT_EQ(desktop.clipboard, "image 9x5");
}

TEST(ClipboardWriteImage, PutsThePictureOnTheClipboard) {
  FakeDesktop d;
  Platform p = d.platform();
  const auto png = fakes::png_bytes(fakes::pattern_picture(6, 2));
  EXPECT_TRUE(clipboard_write_image(p, "data:image/png;base64," + fakes::base64_of(png)).ok);
  EXPECT_EQ(d.clipboard, "image 6x2");
  EXPECT_EQ(clipboard_write_image(p, "%%%%").error.rfind("bad_image: ", 0), 0u);
  d.image_refusal = "taken";
  EXPECT_EQ(clipboard_write_image(p, fakes::base64_of(png)).error, "set_image: taken");
}

TEST(LineLaunch, PrefersTheRunningWindowThenTheInstalledProgramThenTheAddress) {
  struct Case {
    const char* what;
    bool running;
    std::map<std::string, std::string> env;
    std::vector<std::string> files;
    bool answer;
    Steps actions;
  };
  const std::string wine_default = "/home/somchai/.wine/drive_c/users/somchai/AppData/Local/LINE/bin/LINE.exe";
  const Case cases[] = {
      {"running", true, {{"LOCALAPPDATA", "/la"}}, {"/la/LINE/bin/LINE.exe"}, true, {}},
      {"under LOCALAPPDATA", false, {{"LOCALAPPDATA", "/la"}}, {"/la/LINE/bin/LINE.exe"}, true,
       {"start /la/LINE/bin/LINE.exe"}},
      {"LOCALAPPDATA with a trailing separator", false, {{"LOCALAPPDATA", "/la/"}}, {"/la/LINE/bin/LINE.exe"}, true,
       {"start /la/LINE/bin/LINE.exe"}},
      {"in the default Wine prefix", false, {{"LOCALAPPDATA", "/la"}}, {wine_default}, true, {"start wine " + wine_default}},
      {"in WINEPREFIX", false, {{"WINEPREFIX", "/w"}}, {"/w/drive_c/users/somchai/AppData/Local/LINE/bin/LINE.exe"}, true,
       {"start wine /w/drive_c/users/somchai/AppData/Local/LINE/bin/LINE.exe"}},
      {"not installed", false, {}, {}, false, {"open line://"}},
  };
  for (const auto& c : cases) {
    FakeDesktop d;
    if (c.running) {
      d.windows = {FakeWindow{}};
      d.windows[0].id = 1;
      d.programs = {{100, "/opt/line/line.exe"}};
    }
    d.environment = c.env;
    d.files = c.files;
    Platform p = d.platform();
    const Outcome r = line_launch(p);
    ASSERT_TRUE(r.ok) << c.what;
    EXPECT_EQ(r.value, c.answer) << c.what;
    EXPECT_EQ(d.actions(), c.actions) << c.what;
  }
}

}  // namespace
}  // namespace tavelon
