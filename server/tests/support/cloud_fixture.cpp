/*
 * Gives each test its own new database on a shared Postgres server, a fake LINE API that knows a
 * central and an own bot, a fake slip service and one running service instance in main_. Every
 * instance reads the fixture's now_ through set_clock, so all instances in a test share one time
 * that the test controls. Requests go through httplib clients to an instance's port. post adds the
 * user name and computer to the JSON body and sends the program's Origin, webhook signs the body
 * the way LINE does, and link chains a link-code request to its webhook. The database helpers open
 * their own connections to read accounts and the ledger.
 */
#include "cloud_fixture.h"

#include <csignal>

#include "admin.h"
#include "crypto.h"
#include "db.h"
#include "migrations.h"

namespace cloudtest {

void CloudTest::SetUp() {
  // Ignoring SIGPIPE means a write to a socket the peer has closed returns an error instead of
  // ending the whole test process.
  std::signal(SIGPIPE, SIG_IGN);
  database_ = shared_postgres().new_database();
  now_ = std::chrono::system_clock::now();
  line_.add_bot(kCentralToken, {kCentralBotId, "@central", "Torvex Bot"});
  line_.add_bot(kOwnToken, {kOwnBotId, "@myshop", "ร้านเลขเด็ด"});
  main_ = start_instance(make_config());
}

void CloudTest::TearDown() { main_.http->stop(); }

cloud::Config CloudTest::make_config() const {
  cloud::Config c;
  c.listen = "127.0.0.1";
  c.port = 0;
  // Sixty worker threads leave room for the concurrent tests, which have 40 or 50 requests in
  // flight at once.
  c.threads = 60;
  c.database = database_;
  c.db_pool = 8;
  c.server_key = std::string(32, 'k');
  c.public_url = "https://cloud.example.test";
  c.line_api = line_.url();
  c.central_bot = {kCentralToken, kCentralSecret, "@central", "Torvex Bot"};
  c.easyslip_api = easyslip_.url();
  c.easyslip_key = kSlipKey;
  // The limits are high so that ordinary tests never get 429; RateLimitPerAccount replaces them
  // with a tight burst.
  c.rate_per_second = 1000;
  c.rate_burst = 1000;
  c.log_requests = false;
  return c;
}

Instance CloudTest::start_instance(const cloud::Config& cfg) {
  Instance in;
  in.svc = std::make_unique<cloud::Service>(cfg);
  // The lambda reads now_ on each call rather than copying it, so a second instance started later
  // sees the same time.
  in.svc->set_clock([this] { return now_; });
  in.http = std::make_unique<cloud::HttpServer>(*in.svc);
  // Port 0 lets the system pick a free port, and start returns the port it bound; a result of zero
  // or less is treated as a failed start.
  in.port = in.http->start(cfg.listen, 0);
  if (in.port <= 0) throw std::runtime_error("service did not start");
  return in;
}

Answer CloudTest::request(const std::string& method, const std::string& path, const std::string& body,
                          httplib::Headers headers, int port) {
  httplib::Client client("127.0.0.1", port ? port : main_.port);
  // A 60-second read timeout covers slow answers such as the one to the 50 MiB body.
  client.set_read_timeout(60);
  httplib::Result r = method == "GET"       ? client.Get(path, headers)
                      : method == "OPTIONS" ? client.Options(path, headers)
                                            : client.Post(path, headers, body, "application/json");
  if (!r) throw std::runtime_error("no answer for " + path + ": " + httplib::to_string(r.error()));
  // With exceptions off, a body that is not JSON becomes a discarded value instead of throwing; an
  // example is the empty body of a 204 preflight answer.
  Answer a{r->status, json::parse(r->body, nullptr, false), r->headers};
  return a;
}

Answer CloudTest::post(const std::string& path, json fields, const std::string& user, const std::string& machine,
                       int port) {
  // These two fields overwrite any fields of the same name passed in fields.
  fields["username"] = user;
  fields["machine_id"] = machine;
  return request("POST", path, fields.dump(), {{"Origin", kOrigin}}, port);
}

Answer CloudTest::webhook(const json& body, const std::string& secret, int port) {
  std::string text = body.dump();
  httplib::Headers h;
  // The signature is the base64 of an HMAC-SHA256 over the exact body text, keyed with the channel
  // secret. An empty secret sends no signature header at all.
  if (!secret.empty()) h.emplace("X-Line-Signature", cloud::base64_encode(cloud::hmac_sha256(secret, text)));
  return request("POST", "/line/webhook", text, h, port);
}

json CloudTest::text_event(const std::string& group_id, const std::string& text, const std::string& reply) {
  return {{"type", "message"},
          {"replyToken", reply},
          {"source", {{"type", "group"}, {"groupId", group_id}, {"userId", "Uperson"}}},
          {"message", {{"type", "text"}, {"id", "1"}, {"text", text}}}};
}

Answer CloudTest::link(const std::string& group_id, const std::string& user, const std::string& machine) {
  Answer code = post("/line/linkcode", {}, user, machine);
  // A refused code request, for example group_full, is returned as it is and no webhook call is
  // made.
  if (!code.body.value("ok", false)) return code;
  // The mode in the answer decides which bot the webhook appears to come from and whose secret
  // signs it.
  bool own = code.body["mode"] == "byo";
  json call = {{"destination", own ? kOwnBotId : kCentralBotId},
               {"events", json::array({text_event(group_id, "ผูก " + code.body["code"].get<std::string>())})}};
  return webhook(call, own ? kOwnSecret : kCentralSecret);
}

void CloudTest::connect_own(const std::string& user, const std::string& machine) {
  Answer a = post("/line/connect", {{"token", kOwnToken}, {"secret", kOwnSecret}}, user, machine);
  ASSERT_EQ(a.body["ok"], true) << a.body.dump();
}

int64_t CloudTest::account_id(const std::string& user, const std::string& machine) {
  cloud::Connection db(database_);
  auto r = db.exec("SELECT id FROM accounts WHERE username = $1 AND device_hash = $2",
                   {user, main_.svc->device_hash(machine)});
  return r.empty() ? 0 : r.integer(0, 0);
}

int CloudTest::admin(std::vector<std::string> args) {
  cloud::Connection db(database_);
  // Runs the operator tool in-process on its own connection and returns its exit code, where 0
  // means success.
  return cloud::run_admin(db, args);
}

int64_t CloudTest::ledger_sum(int64_t account, const std::string& kind) {
  cloud::Connection db(database_);
  // coalesce makes an account with no ledger rows sum to 0 rather than NULL.
  return db.exec("SELECT coalesce(sum(delta), 0) FROM credit_ledger WHERE account_id = $1 AND kind = $2",
                 {account, kind})
      .integer(0, 0);
}

}  // namespace cloudtest
