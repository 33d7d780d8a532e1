/*
 * Implements the libpq wrappers. Connection prepares each distinct SQL text once and runs it with
 * parameters kept apart from the SQL; Result reads cells as text; and check turns any failed
 * status into a DbError carrying the SQLSTATE. Pool counts open connections in open_ under mu_,
 * hands out idle ones, opens new ones up to size_, and queues other callers as Waiters served in
 * arrival order. give_back and open_new both pass a freed connection or slot straight to the
 * oldest waiter, and Transaction rolls back in its destructor unless finished.
 */
#include "db.h"

#include <cstdio>

namespace cloud {

Param::Param(double n) {
  char buf[64];
  // Fixed six decimals, so 1.5 becomes "1.500000", never exponent notation.
  std::snprintf(buf, sizeof buf, "%.6f", n);
  value = buf;
}

std::string Result::text(int row, int col) const {
  // Uses the reported length, so cells with embedded zero bytes (binary results) are kept whole.
  return std::string(PQgetvalue(res_.get(), row, col), PQgetlength(res_.get(), row, col));
}

int64_t Result::integer(int row, int col) const { return std::stoll(text(row, col)); }

// Text-format booleans arrive as "t" or "f"; anything else, NULL included, reads as false.
bool Result::boolean(int row, int col) const { return text(row, col) == "t"; }

int64_t Result::affected() const {
  const char* n = PQcmdTuples(res_.get());
  // Statements without a row count give an empty string, which is read here as 0.
  return n && *n ? std::stoll(n) : 0;
}

Connection::Connection(const std::string& conninfo) {
  conn_ = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string msg = PQerrorMessage(conn_);
    // Frees the failed handle before throwing, because the destructor does not run when a
    // constructor throws.
    PQfinish(conn_);
    conn_ = nullptr;
    throw DbError("database connection failed: " + msg);
  }
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);  // "already exists, skipping" and the like
  // Fixes the session time zone so timestamps read back as text are in UTC.
  run("SET TIME ZONE 'UTC'");
}

Connection::~Connection() {
  if (conn_) PQfinish(conn_);
}

static void check(PGresult* r, PGconn* conn) {
  auto status = PQresultStatus(r);
  // A null result makes PQresultStatus report a fatal error, so it is thrown too, with the
  // connection's message.
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
  const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  std::string msg = r ? PQresultErrorMessage(r) : PQerrorMessage(conn);
  std::string sqlstate = state ? state : "";
  PQclear(r);
  throw DbError(msg, sqlstate);
}

Result Connection::exec(const std::string& sql, const std::vector<Param>& params, bool binary_result) {
  auto found = prepared_.find(sql);
  if (found == prepared_.end()) {
    // Names run s0, s1, and so on with the cache size, so they stay unique within a connection;
    // the cache is per connection because prepared statements are.
    std::string name = "s" + std::to_string(prepared_.size());
    PGresult* r = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
    check(r, conn_);
    PQclear(r);
    found = prepared_.emplace(sql, name).first;
  }
  std::vector<const char*> values(params.size());
  std::vector<int> lengths(params.size()), formats(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    // A Param without a value passes a null pointer, which libpq sends as SQL NULL.
    values[i] = params[i].value ? params[i].value->data() : nullptr;
    lengths[i] = params[i].value ? static_cast<int>(params[i].value->size()) : 0;
    // Format 1 sends the bytes raw (for bytea); format 0 sends them as text.
    formats[i] = params[i].binary ? 1 : 0;
  }
  PGresult* r = PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(params.size()), values.data(),
                               lengths.data(), formats.data(), binary_result ? 1 : 0);
  check(r, conn_);
  // Ownership of r passes to Result, which clears it.
  return Result(r);
}

void Connection::run(const std::string& sql) {
  PGresult* r = PQexec(conn_, sql.c_str());
  check(r, conn_);
  PQclear(r);
}

PooledConnection::~PooledConnection() {
  if (conn_) pool_->give_back(std::move(conn_));
}

PooledConnection Pool::acquire() {
  std::unique_lock lock(mu_);
  if (!idle_.empty()) {
    auto c = std::move(idle_.back());
    idle_.pop_back();
    return PooledConnection(*this, std::move(c));
  }
  if (open_ < size_) {
    // The slot is reserved under the lock, and the slow connect then runs unlocked.
    ++open_;
    lock.unlock();
    return open_new();
  }
  Waiter me;
  waiters_.push_back(&me);
  // Only give_back or open_new wake a waiter, and each either hands over a connection or grants a
  // reserved slot; the predicate guards against spurious wakeups.
  me.cv.wait(lock, [&] { return me.conn || me.may_open; });
  if (me.conn) return PooledConnection(*this, std::move(me.conn));
  lock.unlock();
  return open_new();
}

size_t Pool::waiting() {
  std::lock_guard lock(mu_);
  return waiters_.size();
}

// Opens a connection already counted in open_; on failure its place is passed on.
PooledConnection Pool::open_new() {
  try {
    return PooledConnection(*this, std::make_unique<Connection>(conninfo_));
  } catch (...) {
    std::lock_guard lock(mu_);
    // The reserved slot is released, then passed to the oldest waiter (counted again), so that
    // waiter does not wait for a give_back that may never come.
    --open_;
    if (!waiters_.empty()) {
      Waiter* next = waiters_.front();
      waiters_.pop_front();
      ++open_;
      next->may_open = true;
      next->cv.notify_one();
    }
    throw;
  }
}

void Pool::give_back(std::unique_ptr<Connection> c) {
  std::lock_guard lock(mu_);
  // A broken connection is dropped; a fresh one is opened in its place when needed.
  bool healthy = c->healthy();
  if (!healthy) {
    c.reset();
    // Dropping a broken connection frees its slot in open_.
    --open_;
  }
  if (waiters_.empty()) {
    if (healthy) idle_.push_back(std::move(c));
    return;
  }
  Waiter* next = waiters_.front();
  waiters_.pop_front();
  if (healthy) {
    next->conn = std::move(c);
  } else {
    // The freed slot is reserved for the waiter, who opens a fresh connection itself outside the
    // lock.
    ++open_;
    next->may_open = true;
  }
  next->cv.notify_one();
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    // Errors are swallowed because a destructor must not throw, possibly while another exception
    // is unwinding.
    c_.run("ROLLBACK");
  } catch (...) {
  }
}

Param epoch_param(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  // Microseconds divided by 1e6 give seconds with a fraction: 1,500,000 µs becomes 1.5, which is
  // sent as "1.500000".
  return Param(duration_cast<microseconds>(t.time_since_epoch()).count() / 1e6);
}

}  // namespace cloud
