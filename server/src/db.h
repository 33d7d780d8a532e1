// PostgreSQL access through libpq: a pool of connections, statements prepared once
// per connection, and parameters always passed apart from the SQL text.
#pragma once
#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cloud {

struct DbError : std::runtime_error {
  std::string sqlstate;
  DbError(const std::string& what, std::string state = "") : std::runtime_error(what), sqlstate(std::move(state)) {}
};

// One statement parameter: text, or raw bytes for a bytea column; nullopt is NULL.
struct Param {
  std::optional<std::string> value;
  bool binary = false;
  Param(std::nullptr_t) {}
  Param(const char* s) : value(s) {}
  Param(std::string s) : value(std::move(s)) {}
  Param(std::string_view s) : value(std::string(s)) {}
  Param(int64_t n) : value(std::to_string(n)) {}
  Param(int n) : value(std::to_string(n)) {}
  Param(double n);
  Param(bool b) : value(b ? "true" : "false") {}
  static Param bytes(std::string data) {
    Param p(std::move(data));
    p.binary = true;
    return p;
  }
};

class Result {
 public:
  explicit Result(PGresult* r) : res_(r, PQclear) {}
  int rows() const { return PQntuples(res_.get()); }
  bool empty() const { return rows() == 0; }
  bool is_null(int row, int col) const { return PQgetisnull(res_.get(), row, col); }
  std::string text(int row, int col) const;
  int64_t integer(int row, int col) const;
  bool boolean(int row, int col) const;
  int64_t affected() const;

 private:
  std::shared_ptr<PGresult> res_;
};

class Connection {
 public:
  explicit Connection(const std::string& conninfo);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs one statement. binary_result gives raw bytes for every column.
  Result exec(const std::string& sql, const std::vector<Param>& params = {}, bool binary_result = false);
  // Runs statements without parameters (migrations, BEGIN/COMMIT).
  void run(const std::string& sql);
  bool healthy() const { return PQstatus(conn_) == CONNECTION_OK; }

 private:
  PGconn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;
};

class Pool;

// A connection borrowed from the pool, returned when this goes out of scope.
class PooledConnection {
 public:
  PooledConnection(Pool& pool, std::unique_ptr<Connection> c) : pool_(&pool), conn_(std::move(c)) {}
  PooledConnection(PooledConnection&&) = default;
  ~PooledConnection();
  Connection* operator->() { return conn_.get(); }
  Connection& operator*() { return *conn_; }

 private:
  Pool* pool_;
  std::unique_ptr<Connection> conn_;
};

// Hands connections out first come, first served: a connection given back goes
// straight to the longest waiter, so no request waits behind later arrivals.
class Pool {
 public:
  Pool(std::string conninfo, size_t size) : conninfo_(std::move(conninfo)), size_(size) {}
  PooledConnection acquire();
  void give_back(std::unique_ptr<Connection> c);
  // How many callers of acquire() are waiting now.
  size_t waiting();

 private:
  struct Waiter {
    std::unique_ptr<Connection> conn;
    bool may_open = false;  // a broken connection was dropped: open one in its place
    std::condition_variable cv;
  };
  PooledConnection open_new();

  std::string conninfo_;
  size_t size_;
  size_t open_ = 0;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::deque<Waiter*> waiters_;
  std::mutex mu_;
};

// BEGIN on construction; ROLLBACK unless commit() was called.
class Transaction {
 public:
  explicit Transaction(Connection& c) : c_(c) { c_.run("BEGIN"); }
  ~Transaction();
  Result exec(const std::string& sql, const std::vector<Param>& params = {}) { return c_.exec(sql, params); }
  void commit() {
    c_.run("COMMIT");
    done_ = true;
  }
  void rollback() {
    c_.run("ROLLBACK");
    done_ = true;
  }

 private:
  Connection& c_;
  bool done_ = false;
};

// Seconds since the epoch as a timestamptz parameter: pass to "to_timestamp($n)".
Param epoch_param(std::chrono::system_clock::time_point t);

}  // namespace cloud
