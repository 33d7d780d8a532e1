// The LINE relay's account routes: groups, mode, own channel, link codes, unlinking.
#include <cctype>

#include "channels.h"
#include "crypto.h"
#include "routes.h"

namespace cloud {

// Length cap for the group_id field.
static const size_t kIdBytes = 100;

// Each row is one group with the account's columns repeated, so account values come from row 0. An
// account with no groups still gives one row, with NULL group columns, through the LEFT JOIN. No
// row at all means no account with that name and device. Only groups of the account's current mode
// are listed.
std::optional<json> line_groups(Connection& db, const std::string& username, const std::string& device_hash) {
  // One round trip for the route the pages poll most: the account, its own channel
  // (if any) and each listed group. Own-channel groups are those of the channel now
  // connected; with none connected, all of them are still listed (they work again
  // once it is reconnected).
  Result r = db.exec(
      "SELECT a.mode, a.line_credits, a.group_slots, c.name, g.group_id, g.name FROM accounts a "
      "LEFT JOIN channels c ON c.account_id = a.id "
      "LEFT JOIN linked_groups g ON g.account_id = a.id AND g.via = a.mode "
      "  AND (a.mode <> 'byo' OR c.bot_user_id IS NULL OR g.bot_user_id = c.bot_user_id) "
      "WHERE a.username = $1 AND a.device_hash = $2 "
      "ORDER BY g.linked_at, g.id",
      {username, device_hash});
  if (r.empty()) return std::nullopt;
  // The channel's name column is NULL on every row when no channel is joined.
  bool connected = !r.is_null(0, 3);
  json groups = json::array();
  for (int i = 0; i < r.rows(); ++i)
    if (!r.is_null(i, 4)) groups.push_back({{"group_id", r.text(i, 4)}, {"name", r.text(i, 5)}});
  return json{{"groups", std::move(groups)},
              {"credits", r.integer(0, 1)},
              {"slots", r.integer(0, 2)},
              {"mode", r.text(0, 0)},
              {"own_connected", connected},
              {"own", connected ? json{{"name", r.text(0, 3)}} : json(nullptr)}};
}

json line_setmode(Call& call) {
  std::string mode = text_field(call.body, "mode", 16);
  if (mode != "byo" && mode != "central") throw ApiError{"bad_request", 400, {{"field", "mode"}}};
  // Groups of the other mode are kept; line_groups filters by mode, so they reappear when the
  // account switches back.
  call.db.exec("UPDATE accounts SET mode = $2 WHERE id = $1", {call.account.id, mode});
  return {{"mode", mode}};
}

static bool is_channel_secret(const std::string& s) {
  if (s.size() != 32) return false;
  for (unsigned char c : s)
    if (!std::isxdigit(c)) return false;
  return true;
}

json line_connect(Call& call) {
  std::string token = text_field(call.body, "token", 2000);
  std::string secret = text_field(call.body, "secret", 200);
  // LINE issues channel secrets as 32 hex digits; anything else cannot sign webhooks.
  if (!is_channel_secret(secret)) throw ApiError{"bad_token"};
  // The token is checked with LINE before anything is stored. Unreachable gives 502, so the client
  // can tell an outage from a token LINE rejects.
  BotInfoResult bot = call.svc.line().bot_info(token);
  if (bot.outcome == LineOutcome::unreachable) throw ApiError{"line_unreachable", 502};
  if (bot.outcome == LineOutcome::refused) throw ApiError{"bad_token"};
  // bot.info carries the bot's user_id, the destination its webhook calls will name.
  store_channel(call.svc, call.db, call.account.id, bot.info, token, secret);
  return {{"name", bot.info.name}};
}

json line_disconnect(Call& call) {
  // The account's linked_groups rows remain; line_groups keeps listing them while no channel is
  // connected.
  call.db.exec("DELETE FROM channels WHERE account_id = $1", {call.account.id});
  return json::object();
}

// Each of 6 random bytes picks one of the 32 characters by b % 32. Since 256 is a multiple of 32,
// every character is equally likely, giving 32^6 = 1,073,741,824 possible codes.
static std::string new_code() {
  static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // no 0/O, 1/I
  std::string bytes = random_bytes(6), code;
  for (unsigned char b : bytes) code.push_back(alphabet[b % 32]);
  return code;
}

json line_linkcode(Call& call) {
  const Config& cfg = call.svc.config();
  // bot_user_id stays empty for the central bot; link_group accepts central codes at any
  // destination.
  std::string via = call.account.mode, bot_user_id;
  json bot;
  if (via == "byo") {
    auto channel = load_channel(call.db, call.account.id);
    if (!channel) throw ApiError{"connect_first"};
    bot_user_id = channel->bot_user_id;
    bot = {{"basicId", channel->basic_id}, {"name", channel->name}};
  } else {
    if (cfg.central_bot.token.empty()) throw ApiError{"no_line_token"};
    // This count only refuses early; link_group counts again under a row lock when the code is
    // used.
    Result used = call.db.exec("SELECT count(*) FROM linked_groups WHERE account_id = $1 AND via = 'central'",
                               {call.account.id});
    if (used.integer(0, 0) >= call.account.group_slots)
      throw ApiError{"group_full", 200, {{"slots", call.account.group_slots}}};
    bot = {{"basicId", cfg.central_bot.basic_id}, {"name", cfg.central_bot.name}};
  }
  auto expires = call.svc.now() + std::chrono::minutes(cfg.link_code_ttl_minutes);
  // ON CONFLICT DO NOTHING turns a clash with an existing code into zero affected rows, and a
  // fresh code is tried. After 8 clashes the call fails.
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string code = new_code();
    Result r = call.db.exec(
        "INSERT INTO link_codes (code, account_id, via, bot_user_id, expires_at) "
        "VALUES ($1, $2, $3, $4, to_timestamp($5)) ON CONFLICT DO NOTHING",
        {code, call.account.id, via, bot_user_id, epoch_param(expires)});
    if (r.affected() == 1)
      return {{"code", code}, {"ttl_min", cfg.link_code_ttl_minutes}, {"mode", via}, {"bot", bot}};
  }
  throw ApiError{"server_error", 500};
}

json line_unlink(Call& call) {
  std::string group_id = text_field(call.body, "group_id", kIdBytes);
  // Only the link in the account's current mode is removed; no matching row gives
  // group_not_linked.
  Result r = call.db.exec("DELETE FROM linked_groups WHERE account_id = $1 AND group_id = $2 AND via = $3",
                          {call.account.id, group_id, call.account.mode});
  if (r.affected() == 0) throw ApiError{"group_not_linked"};
  return json::object();
}

}  // namespace cloud
