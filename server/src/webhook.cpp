/*
 * Handles LINE webhook calls. handle_webhook parses the body, and identify finds the receiving bot
 * by matching the signature against the central bot's secret, then against each stored channel for
 * the destination. A leave event unlinks the group from that bot. A text message with the link
 * command passes its code to link_group, which checks the code, fetches the group name, then
 * rechecks and writes everything in one transaction; the bot replies with the resulting text.
 */
#include "webhook.h"

#include <nlohmann/json.hpp>

#include "channels.h"
#include "crypto.h"
#include "line_api.h"

namespace cloud {

using nlohmann::json;

namespace {

// The three replies link_group returns: linked, bad or expired code, and no free group slot.
const char* kLinked = "✅ ผูกกลุ่มนี้เรียบร้อย — ส่งใบแนวทางเข้ากลุ่มนี้ได้แล้ว";
const char* kBadCode = "⚠️ โค้ดไม่ถูกต้องหรือหมดอายุ — ขอโค้ดใหม่ในโปรแกรม";
const char* kSlotsFull = "⚠️ ช่องกลุ่มเต็มแล้ว — ติดต่อผู้ขายเพื่อซื้อช่องเพิ่ม";

// The bot a webhook call came for: which kind, and the token it answers with.
struct Receiver {
  std::string via, token;
};

std::optional<Receiver> identify(Service& svc, Connection& db, const std::string& destination,
                                 const std::string& body, const std::string& signature) {
  const BotConfig& central = svc.config().central_bot;
  // The central bot is tried first, on the signature alone, whatever the destination says.
  if (!central.token.empty() && line_signature_valid(central.secret, body, signature))
    return Receiver{"central", central.token};
  // One channel may be connected by several accounts (the same shop on two computers).
  Result r = db.exec("SELECT account_id::text, token_sealed, secret_sealed FROM channels WHERE bot_user_id = $1",
                     {destination}, true);
  // Rows are tried in turn, each unsealed with its own account's context. The first whose secret
  // verifies the signature and whose token unseals answers; rows that fail either step are
  // skipped.
  for (int i = 0; i < r.rows(); ++i) {
    int64_t account = std::stoll(r.text(i, 0));
    auto secret = svc.unseal(r.text(i, 2), secret_context(account));
    if (!secret || !line_signature_valid(*secret, body, signature)) continue;
    auto token = svc.unseal(r.text(i, 1), token_context(account));
    if (token) return Receiver{"byo", *token};
  }
  return std::nullopt;
}

// Links the group to the code's account; gives the text the bot answers with.
std::string link_group(Service& svc, Connection& db, const Receiver& rx, const std::string& destination,
                       const std::string& group_id, const std::string& code) {
  // The same query runs twice: without a lock before the slow LINE call, and with FOR UPDATE
  // inside the transaction. A central code matches any destination through $2 = 'central'; an
  // own-channel code must name the bot that received the message.
  auto valid_code = [&](Transaction* tx) {
    std::string sql =
        "SELECT account_id FROM link_codes WHERE code = $1 AND via = $2 AND ($2 = 'central' OR bot_user_id = $3) "
        "AND used_at IS NULL AND expires_at > to_timestamp($4)";
    std::vector<Param> params{code, rx.via, destination, epoch_param(svc.now())};
    Result r = tx ? tx->exec(sql + " FOR UPDATE", params) : db.exec(sql, params);
    return r.empty() ? std::optional<int64_t>() : std::optional<int64_t>(r.integer(0, 0));
  };
  if (!valid_code(nullptr)) return kBadCode;
  // The group name is fetched before the transaction opens, so no row lock is held during the LINE
  // call. A failed fetch stores an empty name.
  std::string name = svc.line().group_name(rx.token, group_id).value_or("");

  Transaction tx(db);
  auto account = valid_code(&tx);  // again, under lock: a code links one group once
  if (!account) return kBadCode;
  if (rx.via == "central") {
    // The count leaves out this group, so relinking a group already linked needs no free slot.
    // With 3 slots, 3 other groups give kSlotsFull, while 2 others plus this one are allowed. FOR
    // UPDATE on the account row makes concurrent links count one after another.
    Result a = tx.exec(
        "SELECT a.group_slots, (SELECT count(*) FROM linked_groups g WHERE g.account_id = a.id AND g.via = 'central' "
        "AND g.group_id <> $2) FROM accounts a WHERE a.id = $1 FOR UPDATE",
        {*account, group_id});
    if (a.integer(0, 1) >= a.integer(0, 0)) return kSlotsFull;
  }
  // A relink moves the group to the receiving bot, refreshes its name and resets linked_at.
  tx.exec(
      "INSERT INTO linked_groups (account_id, via, bot_user_id, group_id, name) VALUES ($1, $2, $3, $4, $5) "
      "ON CONFLICT (account_id, via, group_id) DO UPDATE SET bot_user_id = EXCLUDED.bot_user_id, "
      "name = EXCLUDED.name, linked_at = now()",
      {*account, rx.via, destination, group_id, name});
  // Marking the code used makes any later message with it fail at valid_code.
  tx.exec("UPDATE link_codes SET used_at = to_timestamp($2) WHERE code = $1", {code, epoch_param(svc.now())});
  tx.commit();
  return kLinked;
}

// Follows one key, or two when b is given. Any missing level, non-object or non-string value gives
// an empty string, which every caller treats as absent.
std::string text_at(const json& j, const char* a, const char* b = nullptr) {
  const json* v = &j;
  for (const char* key : {a, b}) {
    if (!key) break;
    if (!v->is_object() || !v->contains(key)) return "";
    v = &(*v)[key];
  }
  return v->is_string() ? v->get<std::string>() : "";
}

}  // namespace

// Accepts only optional spaces, kWord, at least one space, 1 to 16 ASCII letters or digits, and
// optional trailing spaces, checked byte by byte. The code comes back uppercased: kWord + " ab23 "
// gives "AB23". kWord + "ab23", with no space, and kWord + " ab 23" are both rejected.
std::optional<std::string> link_code_in(const std::string& text) {
  static const std::string kWord = "ผูก";
  size_t i = 0;
  auto skip_space = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  skip_space();
  if (text.compare(i, kWord.size(), kWord) != 0) return std::nullopt;
  i += kWord.size();
  size_t before = i;
  skip_space();
  if (i == before) return std::nullopt;
  std::string code;
  for (; i < text.size() && std::isalnum(static_cast<unsigned char>(text[i])); ++i)
    code.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
  skip_space();
  if (code.empty() || code.size() > 16 || i != text.size()) return std::nullopt;
  return code;
}

WebhookAnswer handle_webhook(Service& svc, const std::string& body, const std::string& signature) {
  // Parsing without exceptions: invalid JSON yields a discarded value that is not an object, and
  // is answered with 400.
  json j = json::parse(body, nullptr, false);
  if (!j.is_object() || !j.value("destination", json()).is_string() || !j.value("events", json()).is_array())
    return {400, "bad_json"};
  std::string destination = j["destination"].get<std::string>();
  auto db = svc.pool().acquire();
  // The signature is checked over the raw body before any event is acted on.
  auto rx = identify(svc, *db, destination, body, signature);
  if (!rx) return {401, "bad_signature"};

  for (const json& event : j["events"]) {
    if (!event.is_object() || text_at(event, "source", "type") != "group") continue;
    std::string group_id = text_at(event, "source", "groupId");
    if (!is_line_id(group_id)) continue;
    std::string type = text_at(event, "type");
    if (type == "leave") {
      // The bot was removed from the group: it can no longer send there.
      db->exec("DELETE FROM linked_groups WHERE via = $1 AND bot_user_id = $2 AND group_id = $3",
               {rx->via, destination, group_id});
      continue;
    }
    if (type != "message" || text_at(event, "message", "type") != "text") continue;
    auto code = link_code_in(text_at(event, "message", "text"));
    if (!code) continue;
    std::string reply = link_group(svc, *db, *rx, destination, group_id, *code);
    std::string reply_token = text_at(event, "replyToken");
    // Without a reply token the group is still linked; only the answer is skipped.
    if (!reply_token.empty()) svc.line().reply(rx->token, reply_token, reply);
  }
  // 200 is answered once all events are handled, even when some were skipped or carried a bad
  // code.
  return {200, ""};
}

}  // namespace cloud
