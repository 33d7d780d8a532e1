/*
 * Runs a fake LINE Messaging API on a loopback port from a background thread: tests register bots
 * by token, name or refuse groups, or switch on an outage, and the handlers record each accepted
 * push and reply. One mutex guards all of this state; every handler holds it for its whole run,
 * and the test-side accessors take it too and return copies. The destructor waits for the listener
 * to start before stopping and joining it.
 */
#include "fake_line.h"

namespace cloudtest {

using nlohmann::json;

FakeLine::FakeLine() {
  // Every worker of the service keeps its connection to LINE open, as with LINE itself.
  http_.new_task_queue = [] { return new httplib::ThreadPool(128); };
  // Answers 401 for unknown tokens, like LINE; sets `token` to the bearer token.
  auto authorised = [this](const httplib::Request& req, httplib::Response& res, std::string& token) {
    // The token is read even when the outage check then refuses; a header without the "Bearer "
    // prefix yields an empty token.
    std::string auth = req.get_header_value("Authorization");
    token = auth.rfind("Bearer ", 0) == 0 ? auth.substr(7) : "";
    // The outage switch is checked before the token, so while down every call gets 503, known bot
    // or not.
    if (down_) {
      res.status = 503;
      return false;
    }
    if (!bots_.count(token)) {
      res.status = 401;
      res.set_content(R"({"message":"Authentication failed"})", "application/json");
      return false;
    }
    return true;
  };
  http_.Get("/v2/bot/info", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mu_);
    std::string token;
    if (!authorised(req, res, token)) return;
    // authorised() has already found this token in bots_, so operator[] inserts nothing here.
    const FakeBot& b = bots_[token];
    res.set_content(json{{"userId", b.user_id}, {"basicId", b.basic_id}, {"displayName", b.name}}.dump(),
                    "application/json");
  });
  http_.Post("/v2/bot/message/push", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mu_);
    std::string token;
    if (!authorised(req, res, token)) return;
    json body = json::parse(req.body);
    std::string to = body["to"];
    // A refusing group gets 400 and the push is not recorded.
    if (refusing_.count(to)) {
      res.status = 400;
      res.set_content(R"({"message":"The bot is not a member of the group"})", "application/json");
      return;
    }
    pushes_.push_back({token, to, body["messages"]});
    res.set_content("{}", "application/json");
  });
  http_.Post("/v2/bot/message/reply", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mu_);
    std::string token;
    if (!authorised(req, res, token)) return;
    json body = json::parse(req.body);
    // The caller's token is stored in the recorded body so tests can tell which channel sent the
    // reply.
    body["token"] = token;
    replies_.push_back(body);
    res.set_content("{}", "application/json");
  });
  http_.Get(R"(/v2/bot/group/([A-Za-z0-9]+)/summary)", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mu_);
    std::string token;
    if (!authorised(req, res, token)) return;
    // The id comes from the regex group in the path; a group never named gives 404 with no body.
    auto it = group_names_.find(req.matches[1]);
    if (it == group_names_.end()) {
      res.status = 404;
      return;
    }
    res.set_content(json{{"groupId", it->first}, {"groupName", it->second}}.dump(), "application/json");
  });
  http_.set_tcp_nodelay(true);  // head and body go out apart; no waiting for delayed ACKs
  port_ = http_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_.listen_after_bind(); });
}

FakeLine::~FakeLine() {
  while (!http_.is_running()) std::this_thread::yield();
  http_.stop();
  thread_.join();
}

void FakeLine::add_bot(const std::string& token, FakeBot bot) {
  std::lock_guard lock(mu_);
  bots_[token] = std::move(bot);
}
void FakeLine::name_group(const std::string& group_id, const std::string& name) {
  std::lock_guard lock(mu_);
  group_names_[group_id] = name;
}
void FakeLine::refuse_group(const std::string& group_id) {
  std::lock_guard lock(mu_);
  refusing_.insert(group_id);
}
void FakeLine::set_down(bool down) {
  std::lock_guard lock(mu_);
  down_ = down;
}
// Returns a copy taken under the lock, so tests can read while handler threads keep appending.
std::vector<Push> FakeLine::pushes() {
  std::lock_guard lock(mu_);
  return pushes_;
}
std::vector<json> FakeLine::replies() {
  std::lock_guard lock(mu_);
  return replies_;
}

}  // namespace cloudtest
