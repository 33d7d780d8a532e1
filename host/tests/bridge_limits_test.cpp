// Size and depth limits of bridge messages: refused with an error text, never a crash.
#include <gtest/gtest.h>

#include "bridge/message.h"

namespace tavelon {
namespace {

// {"cmd":"ping","args":{"x":[[...]]}} with `arrays` nested arrays (message depth = arrays + 2).
std::string nested_message(int arrays) {
  return R"({"cmd":"ping","args":{"x":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}}";
}

class Limits : public ::testing::Test {
 protected:
  void SetUp() override {
    table.add("ping", {}, [this](const Json&) {
      ++runs;
      return Outcome::success("pong");
    });
  }
  Json answer(std::string_view text) { return Json::parse(handle_bridge_message(table, text)); }
  CommandTable table;
  int runs = 0;
};

TEST_F(Limits, DeepNestingIsRefusedWithAnErrorText) {
  struct Case {
    std::string text;
    const char* error;  // nullptr: runs
  };
  const Case cases[] = {
      {nested_message(kMaxBridgeMessageDepth - 2), nullptr},
      {nested_message(kMaxBridgeMessageDepth - 1), "bridge: message nested too deeply (more than 64 levels)"},
      // About 1 MB of nested arrays: the kind of message that used to end the program.
      {nested_message(512 * 1024), "bridge: message nested too deeply (more than 64 levels)"},
      // Unbalanced openings are counted all the same.
      {std::string(200000, '['), "bridge: message nested too deeply (more than 64 levels)"},
      // Brackets inside texts, escaped quotes included, do not nest.
      {R"({"cmd":"ping","args":{"x":")" + std::string(1000, '[') + R"(\"[[[\\"}})", nullptr},
  };
  int expected_runs = 0;
  for (const auto& c : cases) {
    const Json a = answer(c.text);
    if (c.error) {
      EXPECT_EQ(a, (Json{{"ok", false}, {"error", c.error}})) << c.text.substr(0, 80);
    } else {
      EXPECT_EQ(a, (Json{{"ok", true}, {"value", "pong"}})) << c.text.substr(0, 80);
      ++expected_runs;
    }
  }
  EXPECT_EQ(runs, expected_runs);
}

TEST_F(Limits, OversizedMessagesAreRefusedBeforeParsing) {
  std::string big = R"({"cmd":"ping","args":{"pad":")";
  big.append(kMaxBridgeMessageBytes - big.size() - 3, 'a');
  big += "\"}}";
  ASSERT_EQ(big.size(), kMaxBridgeMessageBytes);
  EXPECT_EQ(answer(big)["ok"], true);
  big.insert(big.size() - 3, "a");
  EXPECT_EQ(answer(big), (Json{{"ok", false},
                               {"error", "bridge: message too large (33554433 bytes, at most 33554432)"}}));
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tavelon
