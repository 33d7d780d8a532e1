// One service instance (or more) on loopback against a fresh database of the tests'
// PostgreSQL, with fake LINE and slip-verification services, and a paused clock.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "fake_easyslip.h"
#include "fake_line.h"
#include "http_server.h"
#include "service.h"
#include "temp_postgres.h"

namespace cloudtest {

using nlohmann::json;

inline const std::string kCentralToken = "central-token";
inline const std::string kCentralSecret = "0123456789abcdef0123456789abcdef";
inline const std::string kCentralBotId = "Ucentral0000000000000000000000001";
inline const std::string kOwnToken = "own-token";
inline const std::string kOwnSecret = "fedcba9876543210fedcba9876543210";
inline const std::string kOwnBotId = "Uown00000000000000000000000000001";
inline const std::string kSlipKey = "operator-slip-key";
inline const std::string kOrigin = "tavelon://app";

struct Answer {
  int status = 0;
  json body;
  httplib::Headers headers;
};

struct Instance {
  std::unique_ptr<cloud::Service> svc;
  std::unique_ptr<cloud::HttpServer> http;
  int port = 0;
};

class CloudTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  cloud::Config make_config() const;
  Instance start_instance(const cloud::Config& cfg);
  void advance(std::chrono::seconds by) { now_ += by; }

  // A JSON POST as the pages make it, from user/machine, to `port` (0: the first instance).
  Answer post(const std::string& path, json fields = json::object(), const std::string& user = "somchai",
              const std::string& machine = "machine-1", int port = 0);
  Answer request(const std::string& method, const std::string& path, const std::string& body = "",
                 httplib::Headers headers = {}, int port = 0);
  // LINE's webhook call, signed with `secret` (an empty secret: no signature).
  Answer webhook(const json& body, const std::string& secret, int port = 0);
  static json text_event(const std::string& group_id, const std::string& text, const std::string& reply = "r1");
  // Links group_id to the user through a link code and a signed webhook.
  Answer link(const std::string& group_id, const std::string& user = "somchai", const std::string& machine = "machine-1");
  void connect_own(const std::string& user = "somchai", const std::string& machine = "machine-1");
  int64_t account_id(const std::string& user, const std::string& machine = "machine-1");
  int admin(std::vector<std::string> args);
  // The sum of the account's ledger rows of one kind.
  int64_t ledger_sum(int64_t account, const std::string& kind);

  std::string database_;
  FakeLine line_;
  FakeEasySlip easyslip_{kSlipKey};
  std::chrono::system_clock::time_point now_;
  Instance main_;
};


}  // namespace cloudtest
