// Versioned schema changes from server/migrations, applied once each, in order.
#pragma once
#include <vector>

#include "db.h"

namespace cloud {

struct Migration {
  int version;
  const char* name;
  const char* sql;
};

const std::vector<Migration>& embedded_migrations();

// Applies the migrations the database lacks; instances starting together wait for
// each other on an advisory lock. Returns how many were applied.
int migrate(Connection& db);

}  // namespace cloud
