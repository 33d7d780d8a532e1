/*
 * Tests the child view commands against an in-memory fake of ChildViews, along with the chat
 * service and proxy commands and the host event queue. The fixture registers the commands with
 * three service addresses. Each test calls them by name through the command table, then checks
 * both the answer and what reached the fake. The event test shows the waiting contract: a waiting
 * call is answered by the next push, and pushes made between waits are merged.
 */
#include <gtest/gtest.h>

#include <map>

#include "commands/child_view_commands.h"

namespace tavelon {
namespace {

// Keeps views by handle and remembers the creation order separately, because list must answer in
// that order rather than in the map's sorted order.
class FakeChildViews : public ChildViews {
 public:
  std::optional<std::string> create(const std::string& handle, const std::string& address, const ChildRect& rect) override {
    // A duplicate handle gives "child_view_exists", the text the refusal test compares against.
    if (views.count(handle)) return "child_view_exists";
    views[handle] = {handle, address, rect};
    order.push_back(handle);
    return std::nullopt;
  }
  std::optional<std::string> place(const std::string& handle, const ChildRect& rect) override {
    if (!views.count(handle)) return "no_child_view";
    views[handle].rect = rect;
    return std::nullopt;
  }
  std::optional<std::string> reload(const std::string& handle) override {
    if (!views.count(handle)) return "no_child_view";
    ++reloads;
    return std::nullopt;
  }
  std::optional<ChildRect> rect_of(const std::string& handle) override {
    if (!views.count(handle)) return std::nullopt;
    return views[handle].rect;
  }
  std::vector<ChildViewInfo> list() override {
    std::vector<ChildViewInfo> out;
    for (const auto& h : order) out.push_back(views[h]);
    return out;
  }
  void set_proxy(const std::string& p) override { proxy = p; }

  std::map<std::string, ChildViewInfo> views;
  std::vector<std::string> order;
  int reloads = 0;
  // "unset" tells a set_proxy that was never called apart from one called with an empty address.
  std::string proxy = "unset";
};

struct ChildViewCommands : ::testing::Test {
  ChildViewCommands() { register_child_view_commands(table, views, events, {"https://l/", "https://w/", "https://m/"}); }
  Outcome call(const std::string& name, Json args) { return table.dispatch(name, args); }
  Json create_args(const std::string& label, const std::string& url) {
    // The fractional y of 96.4 is expected to reach the stored rectangle as 96.
    return {{"label", label}, {"url", url}, {"x", 252}, {"y", 96.4}, {"width", 1000}, {"height", 700}};
  }
  CommandTable table;
  FakeChildViews views;
  HostEvents events;
};

TEST_F(ChildViewCommands, CreateMoveResizeReloadAndList) {
  auto made = call("child_view_create", create_args("cwv-line", "http://127.0.0.1:5000/"));
  ASSERT_TRUE(made.ok) << made.error;
  EXPECT_EQ(made.value, (Json{{"handle", "cwv-line"}}));
  EXPECT_EQ(views.views["cwv-line"].rect, (ChildRect{252, 96, 1000, 700}));

  EXPECT_TRUE(call("child_view_move", {{"handle", "cwv-line"}, {"x", -6000}, {"y", -6000}}).ok);
  EXPECT_EQ(views.views["cwv-line"].rect, (ChildRect{-6000, -6000, 1000, 700}));  // the size stays
  EXPECT_TRUE(call("child_view_resize", {{"handle", "cwv-line"}, {"width", 700}, {"height", 500}}).ok);
  EXPECT_EQ(views.views["cwv-line"].rect, (ChildRect{-6000, -6000, 700, 500}));  // the place stays
  EXPECT_TRUE(call("child_view_reload", {{"handle", "cwv-line"}}).ok);
  EXPECT_EQ(views.reloads, 1);

  const auto listed = call("child_views", Json::object());
  // The list combines the creation URL and the latest rectangle into one flat object for each
  // view.
  EXPECT_EQ(listed.value, Json::parse(R"([{"handle":"cwv-line","url":"http://127.0.0.1:5000/","x":-6000,"y":-6000,"width":700,"height":500}])"));
  EXPECT_EQ(call("chat_services", Json::object()).value, (Json{{"line", "https://l/"}, {"whatsapp", "https://w/"}, {"messenger", "https://m/"}}));
}

TEST_F(ChildViewCommands, RefusesWhatIsNotAWebPageOrNotAView) {
  // These are refused for non-web schemes, for a label that is not a valid handle, and for handles
  // that name no view; none of them may create anything.
  const std::pair<std::string, Json> calls[] = {
      {"child_view_create", create_args("cwv-x", "tavelon://app/index.html")},
      {"child_view_create", create_args("cwv-x", "file:///etc/passwd")},
      {"child_view_create", create_args("cwv-x", "javascript:alert(1)")},
      {"child_view_create", create_args("../x", "https://ok/")},
      {"child_view_move", {{"handle", "cwv-none"}, {"x", 0}, {"y", 0}}},
      {"child_view_resize", {{"handle", "cwv-none"}, {"width", 10}, {"height", 10}}},
      {"child_view_reload", {{"handle", "cwv-none"}}},
      {"child_view_reload", {{"handle", "BAD HANDLE"}}},
  };
  for (const auto& [name, args] : calls) EXPECT_FALSE(call(name, args).ok) << name << " " << args.dump();
  EXPECT_TRUE(views.views.empty());
  ASSERT_TRUE(call("child_view_create", create_args("cwv-x", "https://ok/")).ok);
  // The fake's error text reaches the caller unchanged.
  EXPECT_EQ(call("child_view_create", create_args("cwv-x", "https://ok/")).error, "child_view_exists");
}

TEST_F(ChildViewCommands, ProxyIsAppliedOnlyWhenValid) {
  EXPECT_EQ(call("chat_proxy", {{"address", "socks5://127.0.0.1:1080"}}).value, (Json{{"proxy", "socks5://127.0.0.1:1080"}}));
  EXPECT_EQ(views.proxy, "socks5://127.0.0.1:1080");
  const auto refused = call("chat_proxy", {{"address", "http://u:p@h:1"}});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(views.proxy, "socks5://127.0.0.1:1080");  // unchanged by a refused address
  // An empty address clears the proxy and is answered, not refused.
  EXPECT_EQ(call("chat_proxy", {{"address", ""}}).value, (Json{{"proxy", ""}}));
  EXPECT_EQ(views.proxy, "");
}

TEST_F(ChildViewCommands, EventsWaitForTheNextHappeningAndKeepOnlyTheNewestSize) {
  std::vector<Json> answers;
  // Each wait is an asynchronous dispatch; its answer is appended to answers when events arrive.
  auto wait = [&] { table.dispatch_async("host_events", Json::object(), [&](Outcome o) { answers.push_back(o.value); }); };
  wait();
  EXPECT_TRUE(answers.empty());  // nothing happened yet: the call waits
  events.push({{"type", "window_resized"}, {"width", 1200}, {"height", 800}});
  // The push alone answered the waiting call, before push returned.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], Json::parse(R"([{"type":"window_resized","width":1200,"height":800}])"));

  // Between waits the newest size and position are kept, errors all.
  events.push({{"type", "window_resized"}, {"width", 1100}, {"height", 700}});
  events.push({{"type", "child_error"}, {"handle", "cwv-line"}, {"error", "load_failed: x"}});
  events.push({{"type", "window_resized"}, {"width", 1024}, {"height", 680}});
  wait();
  ASSERT_EQ(answers.size(), 2u);
  // Of the two resizes only the later one survives, and it sits after the error, in the place of
  // the newest resize.
  EXPECT_EQ(answers[1], Json::parse(R"([{"type":"child_error","handle":"cwv-line","error":"load_failed: x"},
                                          {"type":"window_resized","width":1024,"height":680}])"));

  // A page loaded again waits anew; the older wait ends empty.
  wait();
  // The second wait replaces the first, which is answered with an empty array; the second wait is
  // answered by the next event.
  wait();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2], Json::array());
  events.push({{"type", "window_moved"}, {"x", 5}, {"y", 6}});
  // window_moved, a kind of event not pushed before, also answers the waiting call.
  ASSERT_EQ(answers.size(), 4u);
}

}  // namespace
}  // namespace tavelon
