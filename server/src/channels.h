// A user's own LINE channel as stored: sealed token and secret, bound to the account.
#pragma once
#include <optional>
#include <string>

#include "db.h"
#include "service.h"

namespace cloud {

struct OwnChannel {
  std::string bot_user_id, name, basic_id;
  std::string token_sealed, secret_sealed;
};

std::optional<OwnChannel> load_channel(Connection& db, int64_t account_id);
void store_channel(Service& svc, Connection& db, int64_t account_id, const BotInfo& bot, const std::string& token,
                   const std::string& secret);
std::string token_context(int64_t account_id);
std::string secret_context(int64_t account_id);

}  // namespace cloud
