/*
 * Looks up the account for a user name and device hash, and on first contact inserts one and
 * selects again. ON CONFLICT DO NOTHING keeps an insert that collides from failing, so the second
 * select reads whichever row now exists.
 */
#include "accounts.h"

namespace cloud {

static const char* kSelect =
    "SELECT id, mode, line_credits, group_slots FROM accounts WHERE username = $1 AND device_hash = $2";

Account find_or_create_account(Connection& db, const std::string& username, const std::string& device_hash) {
  Result r = db.exec(kSelect, {username, device_hash});
  if (r.empty()) {
    db.exec("INSERT INTO accounts (username, device_hash) VALUES ($1, $2) ON CONFLICT DO NOTHING",
            {username, device_hash});
    r = db.exec(kSelect, {username, device_hash});
  }
  return Account{r.integer(0, 0), r.text(0, 1), r.integer(0, 2), r.integer(0, 3)};
}

}  // namespace cloud
