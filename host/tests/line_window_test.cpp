#include "commands/line_window.h"

#include <gtest/gtest.h>

#include "fakes/fake_desktop.h"

namespace tavelon {
namespace {

using fakes::FakeDesktop;
using fakes::FakeWindow;

TEST(LineProgram, MatchesOnlyAProgramNamedLineExe) {
  const std::pair<const char*, bool> cases[] = {
      {"/opt/line/line.exe", true},
      {"C:\\Users\\nok\\AppData\\Local\\LINE\\bin\\LINE.exe", true},
      {"/HOME/X/LINE.EXE", true},
      {"line.exe", false},
      {"/opt/offline.exe", false},
      {"/opt/line.exe.bak", false},
      {"/opt/line.exe/", false},
      {"/usr/bin/firefox", false},
      {"", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(is_line_program(path), expected) << path;
}

// pid 100 and 400 run LINE (native and under Wine), 200 another program, 300 cannot be inspected.
FakeDesktop desktop_with(std::vector<FakeWindow> windows) {
  FakeDesktop d;
  d.programs = {{100, "/opt/line/line.exe"},
                {200, "/usr/lib/firefox/firefox"},
                {400, "C:\\users\\nok\\AppData\\Local\\LINE\\bin\\LINE.exe"}};
  d.windows = std::move(windows);
  return d;
}

FakeWindow win(WindowId id, int w, int h) {
  FakeWindow f;
  f.id = id;
  f.rect = Rect{10, 20, 10 + w, 20 + h};
  return f;
}

TEST(LineWindowSearch, FollowsTheRuleOnATableOfWindows) {
  auto with = [](FakeWindow f, auto change) {
    change(f);
    return f;
  };
  struct Case {
    const char* what;
    std::vector<FakeWindow> windows;
    std::optional<WindowId> expected;
  };
  const Case cases[] = {
      {"a plain LINE window", {win(1, 800, 600)}, 1},
      {"invisible", {with(win(1, 800, 600), [](auto& f) { f.visible = false; })}, std::nullopt},
      {"untitled", {with(win(1, 800, 600), [](auto& f) { f.title = ""; })}, std::nullopt},
      {"owned pop-up", {with(win(1, 800, 600), [](auto& f) { f.owned = true; })}, std::nullopt},
      {"process id 0", {with(win(1, 800, 600), [](auto& f) { f.pid = 0; })}, std::nullopt},
      {"unreadable program path", {with(win(1, 800, 600), [](auto& f) { f.pid = 300; })}, std::nullopt},
      {"another program titled LINE",
       {with(win(1, 1600, 1000), [](auto& f) { f.pid = 200; f.title = "LINE - Mozilla Firefox"; }), win(2, 300, 200)},
       2},
      {"rectangle unreadable", {with(win(1, 800, 600), [](auto& f) { f.rect.reset(); })}, std::nullopt},
      {"LINE under Wine", {with(win(1, 800, 600), [](auto& f) { f.pid = 400; })}, 1},
      {"the larger of two", {win(1, 300, 400), win(2, 900, 700), win(3, 500, 500)}, 2},
      {"equal areas keep the earlier", {win(5, 600, 400), win(6, 400, 600)}, 5},
      {"area 0 never chosen", {win(1, 0, 600), win(2, 800, 0)}, std::nullopt},
      {"minimised still found", {with(win(1, 800, 600), [](auto& f) { f.minimised = true; })}, 1},
      {"no windows", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    FakeDesktop d = desktop_with(c.windows);
    EXPECT_EQ(find_line_window(d, d), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace tavelon
