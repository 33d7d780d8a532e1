/*
 * Calls svc.remove_expired on a thread of its own, once per interval, until destruction. The
 * destructor sets stopping_ under the lock and notifies, so a waiting thread wakes at once and
 * join returns.
 */
#include "cleaner.h"

#include <cstdio>

namespace cloud {

Cleaner::Cleaner(Service& svc, std::chrono::seconds every) : svc_(svc) {
  thread_ = std::thread([this, every] {
    std::unique_lock lock(mu_);
    while (!cv_.wait_for(lock, every, [this] { return stopping_; })) {
      // Unlocked during the clean-up so that the destructor never waits for it to finish.
      lock.unlock();
      try {
        svc_.remove_expired();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "clean-up failed: %s\n", e.what());  // tried again next round
      }
      lock.lock();
    }
  });
}

Cleaner::~Cleaner() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

}  // namespace cloud
