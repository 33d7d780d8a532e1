// A recording stand-in for every platform service: fake windows and processes, and a
// timeline of everything the commands did, with an instant clock. Header-only, so
// that each test file can include it.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tavelon::fakes {

struct FakeWindow {
  WindowId id = 0;
  int pid = 100;
  std::optional<Rect> rect = Rect{100, 50, 1100, 750};
  std::string title = "LINE";
  bool visible = true;
  bool owned = false;
  bool minimised = false;
  bool loses_rect_in_front = false;  // the rectangle cannot be read once the window is in front
};

class FakeDesktop : public WindowSystem, public Input, public Clipboard, public Screen, public Processes, public Clock {
 public:
  std::vector<FakeWindow> windows;
  std::map<int, std::string> programs;  // pid -> image path; absent: cannot be inspected
  std::vector<std::string> timeline;
  std::string clipboard = "empty";
  Fault image_refusal, text_refusal;
  std::map<std::string, std::string> environment;
  std::vector<std::string> files;
  std::vector<Monitor> screens;
  std::optional<RgbaImage> shot;
  std::optional<WindowId> active;  // the window with the keyboard focus
  // Another window takes the focus at the pause of this many milliseconds (0: never).
  int focus_stolen_at_pause = 0;
  WindowId focus_thief = 99;

  Platform platform() { return Platform{*this, *this, *this, *this, *this, *this}; }

  // The timeline without its pauses, and the pauses alone.
  std::vector<std::string> actions() const;
  std::vector<int> pauses() const;

  // WindowSystem
  std::vector<WindowId> top_level_windows() override;
  bool is_visible(WindowId w) override { return find(w).visible; }
  std::string title(WindowId w) override { return find(w).title; }
  bool has_owner(WindowId w) override { return find(w).owned; }
  int process_id(WindowId w) override { return find(w).pid; }
  std::optional<Rect> rect(WindowId w) override { return find(w).rect; }
  bool is_minimised(WindowId w) override { return find(w).minimised; }
  void restore(WindowId w) override;
  bool bring_to_front(WindowId w) override;
  std::optional<WindowId> active_window() override { return active; }

  // Input
  void move_cursor(int x, int y) override { record("move " + std::to_string(x) + "," + std::to_string(y)); }
  void left_click() override { record("click"); }
  void ctrl_chord(char letter) override { record(std::string("ctrl+") + letter); }
  void press_enter() override { record("enter"); }

  // Clipboard
  Fault set_image(const RgbaImage& image) override;
  Fault set_text(const std::string& text) override;

  // Screen
  std::vector<Monitor> monitors() override { return screens; }
  std::optional<RgbaImage> capture(const Monitor&) override { return shot; }

  // Processes
  std::optional<std::string> image_path(int pid) override;
  int start(const std::vector<std::string>& argv) override;
  bool open_with_system(const std::string& target) override;
  std::optional<std::string> env(const std::string& name) override;
  bool file_exists(const std::string& path) override;
  std::string home_dir() override { return "/home/somchai"; }
  std::string user_name() override { return "somchai"; }

  // Clock
  void pause(int ms) override {
    record("pause " + std::to_string(ms));
    if (ms == focus_stolen_at_pause) active = focus_thief;
  }

 private:
  FakeWindow& find(WindowId w);
  void record(std::string event) { timeline.push_back(std::move(event)); }
};

inline std::vector<std::string> FakeDesktop::actions() const {
  std::vector<std::string> out;
  for (const auto& e : timeline)
    if (e.rfind("pause ", 0) != 0) out.push_back(e);
  return out;
}

inline std::vector<int> FakeDesktop::pauses() const {
  std::vector<int> out;
  for (const auto& e : timeline)
    if (e.rfind("pause ", 0) == 0) out.push_back(std::stoi(e.substr(6)));
  return out;
}

inline FakeWindow& FakeDesktop::find(WindowId w) {
  for (auto& win : windows)
    if (win.id == w) return win;
  throw std::logic_error("no fake window " + std::to_string(w));
}

inline std::vector<WindowId> FakeDesktop::top_level_windows() {
  std::vector<WindowId> ids;
  for (const auto& w : windows) ids.push_back(w.id);
  return ids;
}

inline void FakeDesktop::restore(WindowId w) {
  find(w).minimised = false;
  record("restore " + std::to_string(w));
}

inline bool FakeDesktop::bring_to_front(WindowId w) {
  FakeWindow& win = find(w);
  if (win.loses_rect_in_front) win.rect.reset();
  active = w;
  record("front " + std::to_string(w));
  return true;
}

inline Fault FakeDesktop::set_image(const RgbaImage& image) {
  if (image_refusal) return image_refusal;
  clipboard = "image " + std::to_string(image.width) + "x" + std::to_string(image.height);
  record("clipboard " + clipboard);
  return std::nullopt;
}

inline Fault FakeDesktop::set_text(const std::string& text) {
  if (text_refusal) return text_refusal;
  clipboard = "text " + text;
  record("clipboard " + clipboard);
  return std::nullopt;
}

inline std::optional<std::string> FakeDesktop::image_path(int pid) {
  const auto it = programs.find(pid);
  if (it == programs.end()) return std::nullopt;
  return it->second;
}

inline int FakeDesktop::start(const std::vector<std::string>& argv) {
  std::string line = "start";
  for (const auto& a : argv) line += " " + a;
  record(line);
  return 4242;
}

inline bool FakeDesktop::open_with_system(const std::string& target) {
  record("open " + target);
  return true;
}

inline std::optional<std::string> FakeDesktop::env(const std::string& name) {
  const auto it = environment.find(name);
  if (it == environment.end()) return std::nullopt;
  return it->second;
}

inline bool FakeDesktop::file_exists(const std::string& path) {
  return std::find(files.begin(), files.end(), path) != files.end();
}

}  // namespace tavelon::fakes
