/*
 * Brings the schema up to date by applying each embedded migration whose version is not yet in
 * schema_migrations. A PostgreSQL session advisory lock makes instances that start together apply
 * migrations one at a time. Each migration commits together with its version row.
 */
#include "migrations.h"

namespace cloud {

static const char* kLockKey = "7411902315";  // any fixed number, the same in every instance

int migrate(Connection& db) {
  db.run(
      "CREATE TABLE IF NOT EXISTS schema_migrations ("
      " version integer PRIMARY KEY, name text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now())");
  db.exec("SELECT pg_advisory_lock($1::bigint)", {kLockKey});
  int applied = 0;
  try {
    for (const Migration& m : embedded_migrations()) {
      if (!db.exec("SELECT 1 FROM schema_migrations WHERE version = $1", {m.version}).empty()) continue;
      Transaction tx(db);
      db.run(m.sql);
      tx.exec("INSERT INTO schema_migrations (version, name) VALUES ($1, $2)", {m.version, m.name});
      tx.commit();
      ++applied;
    }
  } catch (...) {
    db.exec("SELECT pg_advisory_unlock($1::bigint)", {kLockKey});
    throw;
  }
  db.exec("SELECT pg_advisory_unlock($1::bigint)", {kLockKey});
  return applied;
}

}  // namespace cloud
