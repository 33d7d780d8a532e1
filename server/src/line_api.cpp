/*
 * Wraps the LINE Messaging API calls the service makes, each sent through send_request with the
 * channel token in a Bearer header. Results sort into ok, refused and unreachable: no answer or a
 * 5xx means unreachable, and any other status that is not a success means refused. is_line_id
 * guards ids before they are put into URL paths.
 */
#include "line_api.h"

#include "http_out.h"

namespace cloud {

using nlohmann::json;

bool is_line_id(const std::string& id) {
  // Accepts only ids of 1 to 64 letters or digits, so an id cannot add path segments or query text
  // to a URL.
  if (id.empty() || id.size() > 64) return false;
  for (unsigned char c : id)
    if (!std::isalnum(c)) return false;
  return true;
}

static std::string bearer(const std::string& token) { return "Authorization: Bearer " + token; }

BotInfoResult LineApi::bot_info(const std::string& token) const {
  OutResponse r = send_request({"GET", base_ + "/v2/bot/info", {bearer(token)}, "", timeout_});
  BotInfoResult out;
  // Returns out as constructed when there is no answer or the status is 5xx.
  if (!r.reached || r.status >= 500) return out;
  if (r.status != 200) {
    out.outcome = LineOutcome::refused;
    return out;
  }
  json j = json::parse(r.body, nullptr, false);
  // A 200 whose body lacks a string userId is also returned as constructed.
  if (!j.is_object() || !j.value("userId", json()).is_string()) return out;
  out.outcome = LineOutcome::ok;
  out.info.user_id = j["userId"].get<std::string>();
  // basicId and displayName are optional; absent or non-string values leave those fields as they
  // were.
  if (j.value("basicId", json()).is_string()) out.info.basic_id = j["basicId"].get<std::string>();
  if (j.value("displayName", json()).is_string()) out.info.name = j["displayName"].get<std::string>();
  return out;
}

LineOutcome LineApi::push(const std::string& token, const std::string& to, const json& messages) const {
  json body = {{"to", to}, {"messages", messages}};
  OutResponse r = send_request(
      {"POST", base_ + "/v2/bot/message/push", {bearer(token), "Content-Type: application/json"}, body.dump(), timeout_});
  if (!r.reached || r.status >= 500) return LineOutcome::unreachable;
  // Only exactly 200 is success; every other status below 500 counts as refused.
  return r.status == 200 ? LineOutcome::ok : LineOutcome::refused;
}

void LineApi::reply(const std::string& token, const std::string& reply_token, const std::string& text) const {
  json body = {{"replyToken", reply_token}, {"messages", json::array({{{"type", "text"}, {"text", text}}})}};
  // The outcome is not checked, so a failed reply changes nothing for the caller.
  send_request({"POST", base_ + "/v2/bot/message/reply", {bearer(token), "Content-Type: application/json"},
                body.dump(), timeout_});
}

std::optional<std::string> LineApi::group_name(const std::string& token, const std::string& group_id) const {
  // Checked before the id goes into the URL path.
  if (!is_line_id(group_id)) return std::nullopt;
  OutResponse r = send_request({"GET", base_ + "/v2/bot/group/" + group_id + "/summary", {bearer(token)}, "", timeout_});
  // Every failure, reached or not, gives nullopt, so callers cannot tell a refusal from an outage.
  if (!r.reached || r.status != 200) return std::nullopt;
  json j = json::parse(r.body, nullptr, false);
  if (!j.is_object() || !j.value("groupName", json()).is_string()) return std::nullopt;
  return j["groupName"].get<std::string>();
}

}  // namespace cloud
