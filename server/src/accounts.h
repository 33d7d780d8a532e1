// Accounts: a user name on one computer. Made on first contact.
#pragma once
#include <cstdint>
#include <string>

#include "db.h"

namespace cloud {

struct Account {
  int64_t id = 0;
  std::string mode;  // "byo" or "central"
  int64_t line_credits = 0;
  int64_t group_slots = 1;
};

Account find_or_create_account(Connection& db, const std::string& username, const std::string& device_hash);

}  // namespace cloud
