// A stand-in for the slip-verification service: pictures whose Base64 starts with
// "GOOD" verify; "QRBAD" gives QR_NOT_FOUND; an unknown key gives UNAUTHORIZED.
#pragma once
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace cloudtest {

class FakeEasySlip {
 public:
  explicit FakeEasySlip(std::string key);
  ~FakeEasySlip();
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int checks() const { return checks_; }

 private:
  std::string key_;
  httplib::Server http_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> checks_{0};
};

}  // namespace cloudtest
