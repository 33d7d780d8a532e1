#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "commands/child_view_rules.h"

namespace tavelon {
namespace {

TEST(ChildViewRules, HandlesAreShortPlainNames) {
  EXPECT_FALSE(child_handle_fault("cwv-line"));
  EXPECT_FALSE(child_handle_fault("cwv_messenger2"));
  for (const char* bad : {"", "CWV", "cwv line", "cwv/../x", "ก", "a\n"}) EXPECT_TRUE(child_handle_fault(bad)) << bad;
  EXPECT_TRUE(child_handle_fault(std::string(41, 'a')));
}

TEST(ChildViewRules, RectanglesAreWholePixelsWithinWhatAWindowPlaces) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  struct Case {
    double x, y, w, h;
    ChildRect want;
  } cases[] = {
      {252.4, 96.6, 1091.5, 700.2, {252, 97, 1092, 700}},
      {-6000, -6000, 800, 600, {-6000, -6000, 800, 600}},  // parked
      {-1e9, 1e9, 0, -5, {-20000, 20000, 1, 1}},
      {nan, inf, 1e9, nan, {0, 0, 16384, 1}},  // not a number: the origin, the least size
  };
  for (const auto& c : cases) EXPECT_EQ(child_rect(c.x, c.y, c.w, c.h), c.want) << c.x << "," << c.y;
}

TEST(ChildViewRules, OutsidePagesMoveOnlyBetweenWebAddressesAndOpenClickedWindowsInTheBrowser) {
  using K = ChildNavigationKind;
  using N = ChildNavigation;
  struct Case {
    K kind;
    bool gesture;
    const char* uri;
    N want;
  } cases[] = {
      {K::Navigate, false, "https://chat.line.biz/account", N::Allow},
      {K::Navigate, false, "http://127.0.0.1:8080/", N::Allow},
      {K::Navigate, false, "about:blank", N::Allow},
      {K::Navigate, false, "blob:https://web.whatsapp.com/1234", N::Allow},
      {K::Navigate, false, "tavelon://app/index.html", N::Ignore},
      {K::Navigate, true, "file:///etc/passwd", N::Ignore},
      {K::Navigate, true, "whatsapp://send?text=x", N::Ignore},
      {K::Navigate, false, "", N::Ignore},
      {K::NewWindow, true, "https://www.facebook.com/help", N::OpenInBrowser},
      {K::NewWindow, false, "https://evil.example/", N::Ignore},  // opened by script, not the user
      {K::NewWindow, true, "tavelon://app/", N::Ignore},
      {K::NewWindow, true, "file:///home", N::Ignore},
      {K::NewWindow, true, "about:blank", N::Ignore},
  };
  for (const auto& c : cases) EXPECT_EQ(decide_child_navigation(c.kind, c.gesture, c.uri), c.want) << c.uri;
}

TEST(ChildViewRules, ProxyAddressesAreCheckedAndNormalised) {
  struct Case {
    const char* text;
    const char* address;
    bool refused;
  } cases[] = {
      {"", "", false},
      {"   ", "", false},
      {"socks5://127.0.0.1:1080", "socks5://127.0.0.1:1080", false},
      {" HTTP://Proxy.Example.com:3128/ ", "http://proxy.example.com:3128", false},
      {"10.0.0.2:8080", "http://10.0.0.2:8080", false},
      {"socks4a://[::1]:9050", "socks4a://[::1]:9050", false},
      {"ftp://host:21", "", true},
      {"http://user:secret@host:3128", "", true},
      {"http://host", "", true},
      {"http://host:0", "", true},
      {"http://host:65536", "", true},
      {"http://host:80a", "", true},
      {"http://ho st:80", "", true},
      {"http://:80", "", true},
      {"http://[zz]:80", "", true},
      {"javascript:alert(1)", "", true},
  };
  for (const auto& c : cases) {
    const ProxyAddress p = check_proxy_address(c.text);
    EXPECT_EQ(p.address, c.address) << c.text;
    EXPECT_EQ(!p.error.empty(), c.refused) << c.text;
    if (c.refused) {
      EXPECT_EQ(p.error.rfind("bad_proxy: ", 0), 0u) << p.error;
    }
  }
}

}  // namespace
}  // namespace tavelon
