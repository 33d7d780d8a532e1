#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "bridge/command_table.h"
#include "bridge/message.h"

namespace tavelon {
namespace {

TEST(AsyncCommands, AnswerLaterFromAnotherThreadThroughTheBridge) {
  CommandTable table;
  std::thread worker;
  table.add_async("slow", {{"n", ArgType::Number}}, [&worker](const Json& a, Reply reply) {
    const int n = a.at("n").get<int>();
    worker = std::thread([reply, n] { reply(Outcome::success(n * 2)); });
  });
  std::promise<std::string> answer;
  handle_bridge_message_async(table, R"({"cmd":"slow","args":{"n":21}})", [&answer](std::string s) { answer.set_value(s); });
  EXPECT_EQ(answer.get_future().get(), R"({"ok":true,"value":42})");
  worker.join();
}

TEST(AsyncCommands, RefusedCallsAndPlainCommandsAnswerAtOnce) {
  CommandTable table;
  bool ran = false;
  table.add_async("slow", {{"n", ArgType::Number}}, [&ran](const Json&, Reply) { ran = true; });
  table.add("plain", {}, [](const Json&) { return Outcome::success("now"); });
  const std::pair<std::string, std::string> calls[] = {
      {R"({"cmd":"slow","args":{}})", R"({"error":"command slow: missing argument `n`","ok":false})"},
      {R"({"cmd":"slow","args":{"n":"x"}})", R"({"error":"command slow: argument `n` must be number","ok":false})"},
      {R"({"cmd":"plain"})", R"({"ok":true,"value":"now"})"},
      {"{not json", R"({"error":"bridge: malformed message","ok":false})"},
  };
  for (const auto& [message, expected] : calls) {
    std::string got;
    handle_bridge_message_async(table, message, [&got](std::string s) { got = s; });
    EXPECT_EQ(got, expected) << message;
  }
  EXPECT_FALSE(ran);
}

TEST(AsyncCommands, ACommandThatThrowsBeforeReplyingStillAnswersOnce) {
  CommandTable table;
  table.add_async("broken", {}, [](const Json&, Reply) { throw std::runtime_error("no worker"); });
  int answers = 0;
  Outcome last;
  table.dispatch_async("broken", Json::object(), [&](Outcome o) {
    ++answers;
    last = o;
  });
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(last.error, "command broken: no worker");
  // The waiting form gives the same answer.
  EXPECT_EQ(table.dispatch("broken", Json::object()).error, "command broken: no worker");
}

}  // namespace
}  // namespace tavelon
