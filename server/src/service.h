// What every request handler shares: configuration, the database pool, the LINE
// client, the rate limiter, the keys derived from the server key, and the clock.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "config.h"
#include "db.h"
#include "line_api.h"
#include "rate_limiter.h"

namespace cloud {

class Service {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  explicit Service(Config config);

  const Config& config() const { return config_; }
  Pool& pool() { return pool_; }
  const LineApi& line() const { return line_; }
  RateLimiter& limiter() { return limiter_; }

  // The device identifier is kept only as this keyed hash.
  std::string device_hash(const std::string& machine_id) const;
  std::string seal(const std::string& plain, const std::string& context) const;
  std::optional<std::string> unseal(const std::string& sealed, const std::string& context) const;

  TimePoint now() const { return clock_ ? clock_() : std::chrono::system_clock::now(); }
  void set_clock(std::function<TimePoint()> clock) { clock_ = std::move(clock); }

  // Deletes pictures past their time and link codes long expired.
  void remove_expired();

 private:
  Config config_;
  Pool pool_;
  LineApi line_;
  RateLimiter limiter_;
  std::string device_key_, sealing_key_;
  std::function<TimePoint()> clock_;
};

}  // namespace cloud
