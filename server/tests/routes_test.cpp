// The account routes, their answers and error codes, and what every answer shares:
// JSON errors for bad input, cross-origin headers for the program's pages.
#include "cloud_fixture.h"

namespace cloudtest {
namespace {

class Routes : public CloudTest {};

// The first call creates the account, which starts in byo mode with zero credits and one group
// slot.
TEST_F(Routes, NewAccountListsNothingWithOneSlotInOwnChannelMode) {
  Answer a = post("/line/groups");
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body, (json{{"ok", true}, {"groups", json::array()}, {"credits", 0}, {"slots", 1}, {"mode", "byo"},
                          {"own_connected", false}, {"own", nullptr}}));
}

TEST_F(Routes, AccountsAreOnePerUserAndComputer) {
  admin({"add-credits", "somchai", "5"});  // made on first contact only: no account yet
  post("/line/groups", {}, "somchai", "machine-1");
  post("/line/groups", {}, "somchai", "machine-2");
  EXPECT_EQ(admin({"add-credits", "somchai", "5"}), 1);  // two computers: ambiguous
  // With --account naming the machine-1 account, the tool succeeds and only that account gets the
  // 5 credits, as the next two lines confirm.
  EXPECT_EQ(admin({"add-credits", "somchai", "5", "--account", std::to_string(account_id("somchai"))}), 0);
  EXPECT_EQ(post("/line/groups", {}, "somchai", "machine-1").body["credits"], 5);
  EXPECT_EQ(post("/line/groups", {}, "somchai", "machine-2").body["credits"], 0);
}

TEST_F(Routes, DeviceIdentifierIsStoredOnlyHashed) {
  post("/line/groups", {}, "somchai", "my-secret-machine");
  cloud::Connection db(database_);
  auto r = db.exec("SELECT device_hash FROM accounts");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(r.text(0, 0).find("my-secret-machine"), std::string::npos);
  // 64 characters is the length of a 32-byte digest written in hex.
  EXPECT_EQ(r.text(0, 0).size(), 64u);
}

TEST_F(Routes, SetModeSwitchesTheListedMode) {
  EXPECT_EQ(post("/line/setmode", {{"mode", "central"}}).body["ok"], true);
  EXPECT_EQ(post("/line/groups").body["mode"], "central");
  // An unknown mode is refused with bad_request and leaves the stored mode as it was.
  EXPECT_EQ(post("/line/setmode", {{"mode", "local"}}).body["error"], "bad_request");
  EXPECT_EQ(post("/line/groups").body["mode"], "central");
}

TEST_F(Routes, ConnectChecksTheTokenWithLineAndAnswersTheChannelName) {
  Answer bad = post("/line/connect", {{"token", "wrong"}, {"secret", kOwnSecret}});
  EXPECT_EQ(bad.body, (json{{"ok", false}, {"error", "bad_token"}}));
  // A bad secret with a good token gives the same bad_token error as a bad token.
  EXPECT_EQ(post("/line/connect", {{"token", kOwnToken}, {"secret", "not-a-secret"}}).body["error"], "bad_token");

  Answer good = post("/line/connect", {{"token", kOwnToken}, {"secret", kOwnSecret}});
  EXPECT_EQ(good.body, (json{{"ok", true}, {"name", "ร้านเลขเด็ด"}}));
  Answer groups = post("/line/groups");
  EXPECT_EQ(groups.body["own_connected"], true);
  EXPECT_EQ(groups.body["own"], (json{{"name", "ร้านเลขเด็ด"}}));

  EXPECT_EQ(post("/line/disconnect").body["ok"], true);
  EXPECT_EQ(post("/line/groups").body["own_connected"], false);
}

TEST_F(Routes, ConnectWhenLineIsDownSaysSo) {
  // With the fake LINE server down, the token cannot be checked, and the answer is
  // line_unreachable rather than bad_token.
  line_.set_down(true);
  EXPECT_EQ(post("/line/connect", {{"token", kOwnToken}, {"secret", kOwnSecret}}).body["error"], "line_unreachable");
}

TEST_F(Routes, ChannelTokenAndSecretAreStoredSealed) {
  connect_own();
  cloud::Connection db(database_);
  // encode(..., 'escape') turns the bytea columns into text so that a plain substring search for
  // the token and secret works.
  auto r = db.exec("SELECT encode(token_sealed, 'escape') || encode(secret_sealed, 'escape') FROM channels");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(r.text(0, 0).find(kOwnToken), std::string::npos);
  EXPECT_EQ(r.text(0, 0).find(kOwnSecret), std::string::npos);
}

TEST_F(Routes, LinkCodeForOwnChannelNeedsAConnectedChannel) {
  // In own-channel mode with no channel connected, the request is refused before any code is
  // issued.
  EXPECT_EQ(post("/line/linkcode").body, (json{{"ok", false}, {"error", "connect_first"}}));
  connect_own();
  Answer a = post("/line/linkcode");
  EXPECT_EQ(a.body["ok"], true);
  EXPECT_EQ(a.body["mode"], "byo");
  EXPECT_EQ(a.body["ttl_min"], 15);
  EXPECT_EQ(a.body["bot"], (json{{"basicId", "@myshop"}, {"name", "ร้านเลขเด็ด"}}));
  EXPECT_EQ(a.body["code"].get<std::string>().size(), 6u);
  // Every request issues a new code, so two calls in a row differ.
  EXPECT_NE(post("/line/linkcode").body["code"], a.body["code"]);
}

TEST_F(Routes, LinkCodeForCentralBotRespectsGroupSlots) {
  post("/line/setmode", {{"mode", "central"}});
  Answer a = post("/line/linkcode");
  EXPECT_EQ(a.body["mode"], "central");
  EXPECT_EQ(a.body["bot"], (json{{"basicId", "@central"}, {"name", "Torvex Bot"}}));
  ASSERT_EQ(link("C00000000000000000000000000000001").status, 200);
  // One slot and one linked group: the next code is refused with group_full and the slot count.
  // Setting the slots to 0 still refuses, reporting 0, and raising them to 2 lets a code through
  // again.
  EXPECT_EQ(post("/line/linkcode").body, (json{{"ok", false}, {"error", "group_full"}, {"slots", 1}}));
  admin({"set-slots", "somchai", "0"});
  EXPECT_EQ(post("/line/linkcode").body["slots"], 0);
  admin({"set-slots", "somchai", "2"});
  EXPECT_EQ(post("/line/linkcode").body["ok"], true);
}

TEST_F(Routes, CentralModeWithoutACentralBotIsOff) {
  // Restarts the main instance with no central bot configured; after switching to central mode,
  // issuing a code answers no_line_token.
  main_.http->stop();
  cloud::Config cfg = make_config();
  cfg.central_bot = {};
  main_ = start_instance(cfg);
  post("/line/setmode", {{"mode", "central"}});
  EXPECT_EQ(post("/line/linkcode").body["error"], "no_line_token");
}

TEST_F(Routes, UnlinkRemovesOnlyALinkedGroup) {
  connect_own();
  link("C00000000000000000000000000000001");
  EXPECT_EQ(post("/line/groups").body["groups"].size(), 1u);
  // Unlinking a group that was never linked is an error rather than a silent success.
  EXPECT_EQ(post("/line/unlink", {{"group_id", "C00000000000000000000000000000009"}}).body["error"],
            "group_not_linked");
  EXPECT_EQ(post("/line/unlink", {{"group_id", "C00000000000000000000000000000001"}}).body, (json{{"ok", true}}));
  EXPECT_EQ(post("/line/groups").body["groups"], json::array());
}

TEST_F(Routes, VersionOfferIsWhatTheOperatorSet) {
  // Before the operator sets anything, /version answers version 0 with no url or notes.
  EXPECT_EQ(request("GET", "/version").body, (json{{"version", "0"}}));
  admin({"set-version", "1.3.0", "--url", "https://example.test/tavelon.exe", "--notes", "แก้ไขการส่งไลน์"});
  // The Origin header is sent so the cross-origin header can be checked on a GET as well.
  Answer a = request("GET", "/version", "", {{"Origin", kOrigin}});
  EXPECT_EQ(a.body, (json{{"version", "1.3.0"}, {"url", "https://example.test/tavelon.exe"}, {"notes", "แก้ไขการส่งไลน์"}}));
  EXPECT_EQ(a.headers.find("Access-Control-Allow-Origin")->second, kOrigin);
}

struct BadCase {
  const char* name;
  std::string method, path, body;
  int status;
  const char* error;
};

TEST_F(Routes, BadRequestsGetAJsonErrorAndNothingElse) {
  // These valid credentials make the later cases fail only on the field each one names.
  const std::string ids = R"("username":"u","machine_id":"m")";
  // The deeply nested case is 2 MiB of opening brackets followed by 2 MiB of closing ones, and it
  // is expected as bad_json. A GET of a POST-only route answers 404 not_found.
  const BadCase cases[] = {
      {"malformed JSON", "POST", "/line/groups", "{\"username\":", 400, "bad_json"},
      {"not an object", "POST", "/line/groups", "[1,2]", 400, "bad_json"},
      {"no user name", "POST", "/line/groups", R"({"machine_id":"m"})", 400, "bad_request"},
      {"user name a number", "POST", "/line/groups", R"({"username":7,"machine_id":"m"})", 400, "bad_request"},
      {"empty device", "POST", "/line/groups", R"({"username":"u","machine_id":""})", 400, "bad_request"},
      {"mode a number", "POST", "/line/setmode", "{" + ids + R"(,"mode":1})", 400, "bad_request"},
      {"group id an array", "POST", "/line/unlink", "{" + ids + R"(,"group_id":["x"]})", 400, "bad_request"},
      {"caption a number", "POST", "/line/send", "{" + ids + R"(,"group_id":"C1","image":"x","caption":5})", 400,
       "bad_request"},
      {"deeply nested", "POST", "/line/groups", std::string(2u << 20, '[') + std::string(2u << 20, ']'), 400,
       "bad_json"},
      {"unknown route", "POST", "/line/nothing", "{}", 404, "not_found"},
      {"unknown GET", "GET", "/admin", "", 404, "not_found"},
      {"GET of a POST route", "GET", "/line/groups", "", 404, "not_found"},
  };
  for (const auto& c : cases) {
    Answer a = request(c.method, c.path, c.body, {{"Origin", kOrigin}});
    EXPECT_EQ(a.status, c.status) << c.name;
    EXPECT_EQ(a.body["ok"], false) << c.name;
    EXPECT_EQ(a.body["error"], c.error) << c.name << ": " << a.body.dump();
    // Every error answer, including the 404s, carries the allowed-origin header.
    EXPECT_EQ(a.headers.find("Access-Control-Allow-Origin")->second, kOrigin) << c.name;
  }
}

TEST_F(Routes, FiftyMegabyteBodyIsRefusedWithJson) {
  // 50u << 20 is 50 MiB of base64 characters; the answer is 413 with a JSON body.
  std::string body = R"({"username":"u","machine_id":"m","image":")" + std::string(50u << 20, 'A') + "\"}";
  Answer a = request("POST", "/line/send", body);
  EXPECT_EQ(a.status, 413);
  EXPECT_EQ(a.body, (json{{"ok", false}, {"error", "too_large"}}));
}

TEST_F(Routes, PreflightAllowsExactlyTheProgramsOrigin) {
  Answer a = request("OPTIONS", "/line/send", "",
                     {{"Origin", kOrigin}, {"Access-Control-Request-Method", "POST"},
                      {"Access-Control-Request-Headers", "content-type"}});
  EXPECT_EQ(a.status, 204);
  auto header = [&](const char* name) {
    auto it = a.headers.find(name);
    return it == a.headers.end() ? std::string() : it->second;
  };
  EXPECT_EQ(header("Access-Control-Allow-Origin"), kOrigin);
  EXPECT_NE(header("Access-Control-Allow-Methods").find("POST"), std::string::npos);
  EXPECT_NE(header("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
  // A foreign origin still gets the program's origin back, so a browser on that origin fails the
  // check.
  Answer other = request("OPTIONS", "/line/send", "", {{"Origin", "https://evil.example"}});
  EXPECT_EQ(other.headers.find("Access-Control-Allow-Origin")->second, kOrigin);  // never the caller's origin
}

TEST_F(Routes, RateLimitPerAccount) {
  main_.http->stop();
  cloud::Config cfg = make_config();
  cfg.rate_per_second = 0.001;  // no refill within the test
  cfg.rate_burst = 3;
  main_ = start_instance(cfg);
  // A burst of 3 allows three calls, and the fourth one gets 429 with rate_limited.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(post("/line/groups").body["ok"], true);
  Answer limited = post("/line/groups");
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.body, (json{{"ok", false}, {"error", "rate_limited"}}));
  // The limit is kept per account, so another user still has its full burst.
  EXPECT_EQ(post("/line/groups", {}, "another-user").body["ok"], true);
}

}  // namespace
}  // namespace cloudtest
