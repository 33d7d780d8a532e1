// A thread of its own that runs tasks one at a time in the order they were posted, so
// that slow work (decoding pictures, network requests) never holds the window.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tavelon {

class SerialWorker {
 public:
  SerialWorker() = default;
  // Runs every task still waiting, then ends the thread: each task answers its caller.
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // The thread starts with the first task.
  void post(std::function<void()> task);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tavelon
