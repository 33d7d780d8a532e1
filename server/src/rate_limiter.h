// Token buckets per account, kept in this instance's memory: a burst of `burst`
// requests, refilled at `per_second`.
#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cloud {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  RateLimiter(double per_second, double burst) : rate_(per_second), burst_(burst) {}
  bool allow(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  double rate_, burst_;
  std::mutex mu_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point last_sweep_{};
};

}  // namespace cloud
