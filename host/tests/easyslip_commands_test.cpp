#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>

#include "commands/slip_commands.h"
#include "fakes/fake_secret_store.h"
#include "fakes/temp_folder.h"

namespace tavelon {
namespace {

namespace fs = std::filesystem;

const std::string kKey = "esk_test_5b1d7e0c9a2f4e88b3c6d1a0feedc0de";

// A stand-in of the slip-verification service on this computer that notes what it was sent.
class ServiceStandIn {
 public:
  struct Seen {
    std::string method, path, authorization, content_type, body;
  };

  ServiceStandIn() {
    server_.Get("/v2/info", [this](const httplib::Request& req, httplib::Response& res) {
      note(req);
      res.set_content(R"({"status":200,"data":{"application":{"quota":{"remaining":42,"max":100}}}})", "application/json");
    });
    server_.Post("/v2/verify/bank", [this](const httplib::Request& req, httplib::Response& res) {
      note(req);
      res.status = 404;
      res.set_content(R"({"success":false,"error":{"code":"QR_NOT_FOUND","message":"ไม่พบ QR"}})", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop runs would be missed and the join would never end.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ServiceStandIn() {
    server_.stop();
    thread_.join();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  void note(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    seen_.push_back({req.method, req.path, req.get_header_value("Authorization"), req.get_header_value("Content-Type"), req.body});
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

// A loopback address where nothing listens: the port of a socket bound and closed again.
std::string closed_port_url() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

class EasySlipCommands : public ::testing::Test {
 protected:
  TempFolder temp;
  // Made by the key store itself when it first keeps something.
  fs::path folder = temp / "keys";

  // The commands over a key store in `folder`, talking to `url`.
  void start(const std::string& url) {
    keys = std::make_unique<SlipKeyStore>(folder.string(), std::vector<SecretStore*>{&desktop});
    setup = std::make_unique<SlipCommandSetup>(SlipCommandSetup{*keys, url, pictures, service, 10});
    table = CommandTable();
    register_slip_commands(table, *setup);
  }

  Outcome call(const std::string& name, const Json& args = Json::object()) {
    std::promise<Outcome> answer;
    auto done = answer.get_future();
    table.dispatch_async(name, args, [&answer](Outcome o) { answer.set_value(std::move(o)); });
    Outcome o = done.get();
    answers.push_back(o.ok ? o.value.dump() : o.error);
    return o;
  }

  fakes::FakeSecretStore desktop;
  SerialWorker pictures, service;
  std::unique_ptr<SlipKeyStore> keys;
  std::unique_ptr<SlipCommandSetup> setup;
  CommandTable table;
  std::vector<std::string> answers;  // every answer and error text, to look for the key in
};

TEST_F(EasySlipCommands, KeySavedThenAskedForInfoAndVerificationWithTheBearerHeader) {
  ServiceStandIn stand_in;
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  start(stand_in.url());
  EXPECT_EQ(call("slip_key_status").value, (Json{{"present", false}, {"hint", ""}}));
  ASSERT_EQ(call("slip_key_save", {{"key", kKey}}).value, (Json{{"ok", true}}));

  start(stand_in.url());  // a restart: new objects over the same files
  EXPECT_EQ(call("slip_key_status").value, (Json{{"present", true}, {"hint", "••••••••c0de"}}));
  const Outcome info = call("easyslip_info");
  ASSERT_TRUE(info.ok) << info.error;
  EXPECT_EQ(info.value["status"], 200);
  EXPECT_EQ(Json::parse(info.value["body"].get<std::string>())["data"]["application"]["quota"]["remaining"], 42);

  const Outcome verify = call("easyslip_verify", {{"image", "data:image/jpeg;base64,/9j/4AAQ+/=="}});
  ASSERT_TRUE(verify.ok) << verify.error;
  EXPECT_EQ(verify.value["status"], 404);  // any HTTP status is the service's answer
  EXPECT_EQ(Json::parse(verify.value["body"].get<std::string>())["error"]["code"], "QR_NOT_FOUND");
  const std::string logged = ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();

  const auto seen = stand_in.seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/v2/info");
  EXPECT_EQ(seen[0].authorization, "Bearer " + kKey);
  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].path, "/v2/verify/bank");
  EXPECT_EQ(seen[1].authorization, "Bearer " + kKey);
  EXPECT_EQ(seen[1].content_type, "application/json");
  EXPECT_EQ(Json::parse(seen[1].body), (Json{{"base64", "/9j/4AAQ+/=="}, {"checkDuplicate", true}}));

  EXPECT_EQ(logged.find(kKey), std::string::npos);
  for (const auto& a : answers) EXPECT_EQ(a.find(kKey.substr(kKey.size() - 12)), std::string::npos) << a;
}

TEST_F(EasySlipCommands, WithoutAKeyNothingIsSent) {
  ServiceStandIn stand_in;
  start(stand_in.url());
  for (const char* name : {"easyslip_info", "easyslip_verify"}) {
    const Outcome r = call(name, {{"image", "data:image/png;base64,AAAA"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "no_key") << name;
  }
  // Removing the key brings the same answer back.
  call("slip_key_save", {{"key", kKey}});
  call("slip_key_save", {{"key", ""}});
  EXPECT_EQ(call("easyslip_info").error, "no_key");
  EXPECT_TRUE(stand_in.seen().empty());
}

TEST_F(EasySlipCommands, AServiceThatCannotBeReachedIsConnectFailed) {
  start(closed_port_url());
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(call("slip_key_save", {{"key", kKey}}).ok);
  for (const char* name : {"easyslip_info", "easyslip_verify"}) {
    const Outcome r = call(name, {{"image", "data:image/png;base64,AAAA"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "connect_failed") << name;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find(kKey), std::string::npos);
}

TEST_F(EasySlipCommands, TheKeyIsNeverSentInPlainHttpToAnotherComputer) {
  start("http://slip.example.com");
  ASSERT_TRUE(call("slip_key_save", {{"key", kKey}}).ok);
  const Outcome r = call("easyslip_info");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("insecure_url", 0), 0u) << r.error;
}

TEST_F(EasySlipCommands, AKeyWithALineBreakIsRefused) {
  start(closed_port_url());
  EXPECT_EQ(call("slip_key_save", {{"key", "abc\r\nX-Other: 1"}}).error, "bad_key");
  EXPECT_EQ(call("slip_key_status").value["present"], false);
}

}  // namespace
}  // namespace tavelon
