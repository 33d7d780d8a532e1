// The LINE Messaging API calls the service makes with a channel access token.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace cloud {

enum class LineOutcome { ok, refused, unreachable };

struct BotInfo {
  std::string user_id;  // the "destination" of this bot's webhook calls
  std::string basic_id;
  std::string name;
};

struct BotInfoResult {
  LineOutcome outcome = LineOutcome::unreachable;
  BotInfo info;
};

class LineApi {
 public:
  LineApi(std::string base_url, long timeout_seconds) : base_(std::move(base_url)), timeout_(timeout_seconds) {}
  BotInfoResult bot_info(const std::string& token) const;
  LineOutcome push(const std::string& token, const std::string& to, const nlohmann::json& messages) const;
  void reply(const std::string& token, const std::string& reply_token, const std::string& text) const;
  std::optional<std::string> group_name(const std::string& token, const std::string& group_id) const;

 private:
  std::string base_;
  long timeout_;
};

// LINE's ids are letters and digits only ("C" and 32 hex digits for a group).
bool is_line_id(const std::string& id);

}  // namespace cloud
