// The chat services' child views: web views of their own laid over the main view in
// a GtkOverlay, and the main window's move and resize events.
//
// Pages shown here are not ours. They run in a web context of their own, with their
// own persistent website data (under the profile's "outside" folder), a user agent the
// services accept, the user's proxy choice, and nothing of the program: no bridge
// script, no message handler, no script clipboard, no permissions. Their new windows
// go to the user's browser when the user clicked for them; their downloads go to the
// download folder like the program's own.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config.h"
#include "commands/child_view_commands.h"
#include "platform/child_views.h"

namespace tavelon {

class GtkChildViews : public ChildViews {
 public:
  GtkChildViews(const AppConfig& config, GtkWindow* window, GtkOverlay* overlay, HostEvents& events);
  ~GtkChildViews() override;

  // The main view: it takes the keyboard back when a focused child view is parked.
  void set_main_view(GtkWidget* main_view) { main_view_ = main_view; }

  std::optional<std::string> create(const std::string& handle, const std::string& address, const ChildRect& rect) override;
  std::optional<std::string> place(const std::string& handle, const ChildRect& rect) override;
  std::optional<std::string> reload(const std::string& handle) override;
  std::optional<ChildRect> rect_of(const std::string& handle) override;
  std::vector<ChildViewInfo> list() override;
  void set_proxy(const std::string& proxy) override;

  struct View {
    GtkChildViews* owner;
    std::string handle;
    WebKitWebView* web;
    ChildRect rect;
    bool error_told = false;
  };

 private:
  WebKitWebContext* context();
  View* find(const std::string& handle);
  void apply_proxy();

  std::string data_dir_;
  std::string cache_dir_;
  std::string user_agent_;
  GtkWindow* window_;
  GtkOverlay* overlay_;
  GtkWidget* main_view_ = nullptr;
  HostEvents& events_;
  WebKitWebContext* context_ = nullptr;
  std::string proxy_;
  std::vector<std::unique_ptr<View>> views_;

  friend void tell_child_error(View* view, const std::string& error);
};

// Pushes window_resized and window_moved events (logical pixels) when the main
// window's client size or position changes.
void watch_window_events(GtkWindow* window, HostEvents& events);

}  // namespace tavelon
