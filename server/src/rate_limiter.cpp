#include "rate_limiter.h"

#include <algorithm>

namespace cloud {

bool RateLimiter::allow(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mu_);
  // Buckets that have filled up again hold no information; drop them now and then.
  if (now - last_sweep_ > std::chrono::minutes(5)) {
    std::erase_if(buckets_, [&](const auto& kv) {
      return kv.second.tokens + std::chrono::duration<double>(now - kv.second.last).count() * rate_ >= burst_;
    });
    last_sweep_ = now;
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  double elapsed = std::chrono::duration<double>(now - b.last).count();
  b.tokens = std::min(burst_, b.tokens + std::max(0.0, elapsed) * rate_);
  b.last = now;
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

}  // namespace cloud
