// The child-view facilities and the main window's events, offered to the pages as
// host commands:
//   chat_services      {}                                  -> {line, whatsapp, messenger}
//   child_view_create  {label, url, x, y, width, height}   -> {handle}
//   child_view_move    {handle, x, y}
//   child_view_resize  {handle, width, height}
//   child_view_reload  {handle}
//   child_views        {}                                  -> [{handle, url, x, y, width, height}]
//   chat_proxy         {address}                           -> {proxy} (empty = direct)
//   host_events        {}  answered when something happened -> [{type, ...}]
#pragma once

#include <string>
#include <vector>

#include "bridge/command_table.h"
#include "platform/child_views.h"

namespace tavelon {

// Events of the window and the child views, waited for by the pages with
// `host_events`: window_resized {width, height}, window_moved {x, y} (only the newest
// of each kind is kept) and child_error {handle, error}. Main thread only.
class HostEvents {
 public:
  void push(Json event);
  // Answers at once when events are waiting; otherwise holds `reply` until the next
  // event. A newer wait answers an older one with no events.
  void wait(Reply reply);

 private:
  std::vector<Json> pending_;
  Reply waiting_;
};

// The chat services' addresses: settings of the build, or the environment's
// TAVELON_CHAT_*_URL for tests.
struct ChatServices {
  std::string line;
  std::string whatsapp;
  std::string messenger;
};

void register_child_view_commands(CommandTable& table, ChildViews& views, HostEvents& events, ChatServices services);

}  // namespace tavelon
