// A PostgreSQL cluster of the tests' own: made with initdb in a temporary folder,
// run as the postgres system user when the tests run as root, reached only through
// a unix socket in that folder, removed at the end.
#pragma once
#include <sys/types.h>

#include <mutex>
#include <string>

namespace cloudtest {

class TempPostgres {
 public:
  // durable: PostgreSQL's own defaults (fsync, synchronous commit), as a real service runs.
  explicit TempPostgres(bool durable = false);
  ~TempPostgres();
  // A connection string for a new database with the current schema.
  std::string new_database();
  std::string conninfo(const std::string& dbname) const;
  // The postmaster's process id (its backends are its children), for CPU accounting.
  pid_t server_pid() const;

 private:
  std::string root_, data_, socket_dir_;
  int next_db_ = 0;
  bool template_ready_ = false;
  std::mutex mu_;
};

// The one cluster of this test program, started on first use.
TempPostgres& shared_postgres();

}  // namespace cloudtest
