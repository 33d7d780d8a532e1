// The host commands against real windows, real synthetic input and the real
// clipboard: run under Xvfb with openbox (scripts/with-display.sh).
#include <gtest/gtest.h>
// After gtest: X11 defines a macro named None.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "bridge/command_table.h"
#include "commands/host_commands.h"
#include "commands/line_window.h"
#include "commands/picture_codec.h"
#include "platform/platform.h"
#include "../fakes/test_pictures.h"

namespace tavelon {
namespace {

namespace fs = std::filesystem;

// Runs the main loop (so that our clipboard is served) until `done` or about `seconds`.
bool spin_until(const std::function<bool()>& done, double seconds = 15) {
  const gint64 end = g_get_monotonic_time() + static_cast<gint64>(seconds * G_USEC_PER_SEC);
  while (!done()) {
    if (g_get_monotonic_time() > end) return false;
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(10000);
  }
  return true;
}

std::vector<std::string> read_lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Index of the first line equal to `wanted` at or after `from`, or -1.
int index_of(const std::vector<std::string>& lines, const std::string& wanted, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i)
    if (lines[i] == wanted) return i;
  return -1;
}

std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const auto& l : lines) out << "  " << l << "\n";
  return out.str();
}

class Desktop : public ::testing::Test {
 protected:
  void TearDown() override { stop_stand_in(); }

  // Starts the stand-in LINE window and waits until the automation can find it.
  void start_stand_in(bool minimised = false) {
    log = fs::temp_directory_path() / ("tavelon-line-log-" + std::to_string(::getpid()) + ".txt");
    fs::remove(log);
    std::vector<std::string> argv = {TAVELON_LINE_STAND_IN, log.string()};
    if (minimised) argv.push_back("--minimised");
    pid = p.processes.start(argv);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(spin_until([&] { return index_of(read_lines(log), "ready") >= 0; })) << joined(read_lines(log));
    ASSERT_TRUE(spin_until([&] {
      const auto w = find_line_window(p.windows, p.processes);
      return w && p.windows.process_id(*w) == pid;
    }));
  }

  void stop_stand_in() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    spin_until([&] { return !find_line_window(p.windows, p.processes); }, 5);
    pid = 0;
    fs::remove(log);
  }

  // Waits for the stand-in to log `line`; the paste it asked for may still be on its way.
  std::vector<std::string> log_after(const std::string& line) {
    spin_until([&] { return index_of(read_lines(log), line) >= 0; }, 5);
    return read_lines(log);
  }

  Platform& p = x11_platform();
  CommandTable table = [] {
    CommandTable t;
    register_host_commands(t);
    return t;
  }();
  int pid = 0;
  fs::path log;
  const std::string picture =
      "data:image/png;base64," + fakes::base64_of(fakes::png_bytes(fakes::pattern_picture(37, 23)));
};

TEST_F(Desktop, SendToGroupSearchesOpensPastesAndSends) {
  start_stand_in();
  const std::string group = "กลุ่ม \"ทดสอบ\" 1";
  const Outcome r = table.dispatch("line_pc_send_group", Json{{"image", picture}, {"group", group}});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, nullptr);

  const auto lines = log_after("message enter");
  const int result = index_of(lines, "click result");
  ASSERT_GE(result, 0) << joined(lines);
  // The last search text before the result was opened is exactly the group name.
  std::string searched;
  for (int i = 0; i < result; ++i)
    if (lines[i].rfind("search ", 0) == 0) searched = lines[i].substr(7);
  EXPECT_EQ(searched, group) << joined(lines);
  const int click = index_of(lines, "click message", result);
  const int image = index_of(lines, "message image 37x23", click);
  const int enter = index_of(lines, "message enter", image);
  EXPECT_TRUE(click > result && image > click && enter > image) << joined(lines);
}

TEST_F(Desktop, SendPastesIntoTheOpenChat) {
  start_stand_in();
  const Outcome r = table.dispatch("line_pc_send", Json{{"image", picture}});
  ASSERT_TRUE(r.ok) << r.error;
  const auto lines = log_after("message enter");
  const int click = index_of(lines, "click message");
  const int image = index_of(lines, "message image 37x23", click);
  const int enter = index_of(lines, "message enter", image);
  EXPECT_TRUE(click >= 0 && image > click && enter > image) << joined(lines);
  EXPECT_EQ(index_of(lines, "click result"), -1) << joined(lines);
}

TEST_F(Desktop, AMinimisedWindowIsRestoredBeforeTheClicks) {
  start_stand_in(true);
  const auto w = find_line_window(p.windows, p.processes);
  ASSERT_TRUE(w);
  ASSERT_TRUE(p.windows.is_minimised(*w));
  ASSERT_TRUE(table.dispatch("line_pc_send_group", Json{{"image", picture}, {"group", "g"}}).ok);
  const auto lines = log_after("message enter");
  const int restored = index_of(lines, "state normal");
  EXPECT_GE(restored, 0) << joined(lines);
  EXPECT_GT(index_of(lines, "click result"), restored) << joined(lines);
  EXPECT_GE(index_of(lines, "message image 37x23"), 0) << joined(lines);
}

TEST_F(Desktop, WithoutLineBothSendsAnswerLineNotOpen) {
  ASSERT_FALSE(find_line_window(p.windows, p.processes));
  EXPECT_EQ(table.dispatch("line_pc_send", Json{{"image", picture}}).error, "line_not_open");
  EXPECT_EQ(table.dispatch("line_pc_send_group", Json{{"image", picture}, {"group", "g"}}).error, "line_not_open");
}

TEST_F(Desktop, LaunchFindsTheRunningWindowAndStartsNothing) {
  start_stand_in();
  EXPECT_EQ(table.dispatch("line_launch", Json::object()).value, true);
}

TEST_F(Desktop, CaptureShowsTheWholeScreenWithTheStandIn) {
  start_stand_in();
  const Outcome r = table.dispatch("capture_screen", Json::object());
  ASSERT_TRUE(r.ok) << r.error;
  const auto shot = picture_from_text(r.value.get<std::string>());
  ASSERT_TRUE(shot.ok()) << shot.error;
  // One monitor covering the whole X screen, in physical pixels.
  Display* dpy = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  EXPECT_EQ(shot.image.width, DisplayWidth(dpy, DefaultScreen(dpy)));
  EXPECT_EQ(shot.image.height, DisplayHeight(dpy, DefaultScreen(dpy)));

  // The stand-in paints its background magenta: most of its rectangle must be.
  const auto rect = p.windows.rect(*find_line_window(p.windows, p.processes));
  ASSERT_TRUE(rect);
  long magenta = 0, total = 0;
  for (int y = std::max(0, rect->top); y < std::min(shot.image.height, rect->bottom); ++y)
    for (int x = std::max(0, rect->left); x < std::min(shot.image.width, rect->right); ++x, ++total) {
      const std::uint8_t* px = &shot.image.pixels[(static_cast<size_t>(y) * shot.image.width + x) * 4];
      if (px[0] == 255 && px[1] == 0 && px[2] == 255 && px[3] == 255) ++magenta;
    }
  EXPECT_GT(magenta * 2, total) << magenta << " of " << total;
}

TEST_F(Desktop, StartedProgramsAreReaped) {
  const int child = p.processes.start({"true"});
  ASSERT_GT(child, 0);
  EXPECT_TRUE(spin_until([&] { return !fs::exists("/proc/" + std::to_string(child)); }, 10));
}

}  // namespace
}  // namespace tavelon

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no display: run under scripts/with-display.sh\n");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  // A filter that matches nothing is a broken test registration, not a pass.
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "no test matched the filter\n");
    return 1;
  }
  return failed;
}
