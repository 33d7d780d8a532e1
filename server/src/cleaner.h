// Removes expired pictures and link codes at a fixed interval, on a thread of its own.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "service.h"

namespace cloud {

class Cleaner {
 public:
  Cleaner(Service& svc, std::chrono::seconds every);
  ~Cleaner();

 private:
  Service& svc_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace cloud
