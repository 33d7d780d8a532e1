#include "bridge/command_table.h"

#include <gtest/gtest.h>

namespace tavelon {
namespace {

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    table.add("save_png", {{"dir", ArgType::Text}, {"name", ArgType::Text}, {"bytes", ArgType::ByteArray}},
              [this](const Json& a) {
                ++runs;
                return Outcome::success(a["dir"].get<std::string>() + "/" + a["name"].get<std::string>());
              });
    table.add("capture_screen", {}, [this](const Json&) {
      ++runs;
      return Outcome::success("data:");
    });
    table.add("throws", {}, [](const Json&) -> Outcome { throw std::runtime_error("boom"); });
  }
  CommandTable table;
  int runs = 0;
};

TEST_F(Dispatch, RunsWithGoodArguments) {
  auto r = table.dispatch("save_png", Json{{"dir", "/tmp"}, {"name", "a.png"}, {"bytes", {0, 255}}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.value, "/tmp/a.png");
  EXPECT_EQ(runs, 1);
}

TEST_F(Dispatch, RefusesBadCallsWithoutRunning) {
  struct Case { const char* name; Json args; const char* error; };
  const Case cases[] = {
      {"nope", Json::object(), "unknown command: nope"},
      {"save_png", Json{{"dir", "/tmp"}, {"bytes", Json::array()}}, "command save_png: missing argument `name`"},
      {"save_png", Json{{"dir", 5}, {"name", "a"}, {"bytes", Json::array()}},
       "command save_png: argument `dir` must be text"},
      {"save_png", Json{{"dir", "/"}, {"name", "a"}, {"bytes", {1, 256}}},
       "command save_png: argument `bytes` must be array of integers 0 to 255"},
      {"save_png", Json{{"dir", "/"}, {"name", "a"}, {"bytes", {1, -1}}},
       "command save_png: argument `bytes` must be array of integers 0 to 255"},
      {"save_png", Json{{"dir", "/"}, {"name", "a"}, {"bytes", {1.5}}},
       "command save_png: argument `bytes` must be array of integers 0 to 255"},
      {"save_png", Json{{"dir", "/"}, {"name", "a"}, {"bytes", "AAEC"}},
       "command save_png: argument `bytes` must be array of integers 0 to 255"},
      {"save_png", Json::array(), "command save_png: arguments must be a JSON object"},
  };
  for (const auto& c : cases) {
    auto r = table.dispatch(c.name, c.args);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error, c.error);
  }
  EXPECT_EQ(runs, 0);
}

TEST_F(Dispatch, CommandWithoutArgumentsIgnoresExtras) {
  EXPECT_TRUE(table.dispatch("capture_screen", Json{{"extra", 1}}).ok);
  EXPECT_TRUE(table.dispatch("capture_screen", nullptr).ok);
}

TEST_F(Dispatch, ThrowingCommandBecomesAnErrorText) {
  auto r = table.dispatch("throws", Json::object());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "command throws: boom");
}

}  // namespace
}  // namespace tavelon

#include "bridge/message.h"

namespace tavelon {
namespace {

TEST(BridgeMessage, MalformedMessagesAreRefused) {
  CommandTable table;
  int runs = 0;
  table.add("ping", {}, [&](const Json&) { ++runs; return Outcome::success("pong"); });
  struct Case { const char* text; const char* answer; };
  const Case cases[] = {
      {"{\"cmd\":\"ping\"}", R"({"ok":true,"value":"pong"})"},
      {"{\"cmd\":\"ping\",\"args\":null}", R"({"ok":true,"value":"pong"})"},
      {"not json", R"({"ok":false,"error":"bridge: malformed message"})"},
      {"[1,2]", R"({"ok":false,"error":"bridge: malformed message"})"},
      {"{\"args\":{}}", R"({"ok":false,"error":"bridge: message without a command name"})"},
      {"{\"cmd\":7}", R"({"ok":false,"error":"bridge: message without a command name"})"},
      {"{\"cmd\":\"pong\"}", R"({"ok":false,"error":"unknown command: pong"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Json::parse(handle_bridge_message(table, c.text)), Json::parse(c.answer)) << c.text;
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace tavelon
