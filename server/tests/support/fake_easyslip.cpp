/*
 * Serves a fake slip-verification endpoint on a loopback port from a background thread, answering
 * by the Bearer key and the prefix of the posted Base64 and counting every call. The constructor
 * binds to a free port before the thread starts, so url() is usable as soon as construction ends;
 * the destructor stops the server and joins the thread.
 */
#include "fake_easyslip.h"

#include <nlohmann/json.hpp>

namespace cloudtest {

using nlohmann::json;

FakeEasySlip::FakeEasySlip(std::string key) : key_(std::move(key)) {
  http_.Post("/v2/verify/bank", [this](const httplib::Request& req, httplib::Response& res) {
    // Counted before any check, so refused calls count too.
    ++checks_;
    auto refuse = [&](int status, const char* code) {
      res.status = status;
      res.set_content(json{{"success", false}, {"error", {{"code", code}, {"message", code}}}}.dump(),
                      "application/json");
    };
    if (req.get_header_value("Authorization") != "Bearer " + key_) return refuse(401, "UNAUTHORIZED");
    json body = json::parse(req.body, nullptr, false);
    std::string b64 = body.value("base64", "");
    if (body.value("checkDuplicate", false) != true) return refuse(400, "INVALID_PAYLOAD");
    if (b64.rfind("QRBAD", 0) == 0) return refuse(400, "QR_NOT_FOUND");
    // A prefix test: "GOOD123" verifies with transRef "TX123", while anything not starting with
    // "GOOD" or "QRBAD" gives SLIP_NOT_FOUND.
    if (b64.rfind("GOOD", 0) != 0) return refuse(404, "SLIP_NOT_FOUND");
    json data = {{"isDuplicate", false},
                 {"rawSlip",
                  {{"transRef", "TX" + b64.substr(4)},
                   {"date", "2026-06-20T16:02:00+07:00"},
                   {"amount", {{"amount", 500}}},
                   {"receiver", {{"account", {{"name", {{"th", "ร้านทดสอบ"}}}}}}}}}};
    res.set_content(json{{"success", true}, {"data", data}}.dump(), "application/json");
  });
  port_ = http_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_.listen_after_bind(); });
}

// Waits until the listener is running so that stop() reaches it and join() can return.
FakeEasySlip::~FakeEasySlip() {
  while (!http_.is_running()) std::this_thread::yield();
  http_.stop();
  thread_.join();
}

}  // namespace cloudtest
