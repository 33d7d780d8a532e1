/*
 * Stores and loads a user's own channel. The token and the secret are sealed by the service before
 * storage, each with a context text naming its role and the account id, for example "channel token
 * of account 42". store_channel keeps one row per account: a second store replaces the bot details
 * and both sealed values and sets connected_at to now. load_channel returns the sealed texts as
 * stored.
 */
#include "channels.h"

namespace cloud {

std::string token_context(int64_t account_id) { return "channel token of account " + std::to_string(account_id); }
std::string secret_context(int64_t account_id) { return "channel secret of account " + std::to_string(account_id); }

std::optional<OwnChannel> load_channel(Connection& db, int64_t account_id) {
  Result r = db.exec(
      "SELECT bot_user_id, name, basic_id, token_sealed, secret_sealed FROM channels WHERE account_id = $1",
      {account_id}, true);
  if (r.empty()) return std::nullopt;
  return OwnChannel{r.text(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3), r.text(0, 4)};
}

void store_channel(Service& svc, Connection& db, int64_t account_id, const BotInfo& bot, const std::string& token,
                   const std::string& secret) {
  db.exec(
      "INSERT INTO channels (account_id, bot_user_id, name, basic_id, token_sealed, secret_sealed) "
      "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (account_id) DO UPDATE SET bot_user_id = EXCLUDED.bot_user_id, "
      "name = EXCLUDED.name, basic_id = EXCLUDED.basic_id, token_sealed = EXCLUDED.token_sealed, "
      "secret_sealed = EXCLUDED.secret_sealed, connected_at = now()",
      {account_id, bot.user_id, bot.name, bot.basic_id, Param::bytes(svc.seal(token, token_context(account_id))),
       Param::bytes(svc.seal(secret, secret_context(account_id)))});
}

}  // namespace cloud
