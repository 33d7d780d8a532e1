// What the child views allow: their handles, rectangles, navigations and proxy
// addresses. Plain rules, no GTK, so they are tested on their own.
#pragma once

#include <optional>
#include <string>

#include "platform/child_views.h"

namespace tavelon {

// A handle names one child view: 1 to 40 of a-z, 0-9, '-' and '_'.
std::optional<std::string> child_handle_fault(const std::string& handle);

// Rounds a requested rectangle to whole logical pixels and keeps it within what a
// window can place: positions within ±20000 (parking far off-screen included),
// sizes from 1 to 16384.
ChildRect child_rect(double x, double y, double width, double height);

enum class ChildNavigationKind { Navigate, NewWindow };
enum class ChildNavigation { Allow, Ignore, OpenInBrowser };

// Pages of outside services move between web addresses (and the blank, data and blob
// documents of their own frames). Nothing else: no local files, no pages of ours, no
// other programs' schemes. New windows never open in the program: a web address the
// user clicked for goes to the user's browser, everything else is dropped.
ChildNavigation decide_child_navigation(ChildNavigationKind kind, bool user_gesture, const std::string& uri);

struct ProxyAddress {
  std::string address;  // normalised ("socks5://127.0.0.1:1080"); empty = direct
  std::string error;    // set when the text is refused
};

// Reads a proxy address typed by the user: empty for direct connections, else
// [scheme://]host:port with scheme http, https, socks, socks4, socks4a or socks5
// (http when none is given). A name and password inside the address are refused:
// they would be kept in clear.
ProxyAddress check_proxy_address(const std::string& text);

}  // namespace tavelon
