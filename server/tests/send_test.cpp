// /line/send: pictures pushed through the own channel or the central bot, the pictures
// served to LINE and expired, credits spent, refunded and counted in the ledger.
#include <thread>

#include "cloud_fixture.h"
#include "crypto.h"
#include "test_jpeg.h"

namespace cloudtest {
namespace {

const std::string kGroup = "C00000000000000000000000000000001";

// Every test starts from a 64×64 JPEG that is sent to kGroup from machine-1.
class Send : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    jpeg_ = make_jpeg(64, 64, false);
  }
  Answer send(const std::string& picture, const std::string& caption = "", const std::string& user = "somchai",
              int port = 0) {
    return post("/line/send", {{"group_id", kGroup}, {"image", cloud::base64_encode(picture)}, {"caption", caption}},
                user, "machine-1", port);
  }
  // Switches the user to central mode, links kGroup through the central bot and adds n credits. An
  // ASSERT failure here ends only this helper, not the test that called it.
  void central_with_credits(int n, const std::string& user = "somchai") {
    post("/line/setmode", {{"mode", "central"}}, user);
    ASSERT_EQ(link(kGroup, user).status, 200);
    ASSERT_EQ(admin({"add-credits", user, std::to_string(n)}), 0);
  }
  // The path of a picture address the service gave LINE.
  static std::string path_of(const json& url) {
    std::string u = url;
    // rfind with position 0 checks that the address starts with the configured public URL followed
    // by /pictures/. The part after the host is returned so a local client can fetch it.
    EXPECT_EQ(u.rfind("https://cloud.example.test/pictures/", 0), 0u) << u;
    return u.substr(std::string("https://cloud.example.test").size());
  }
  int64_t count(const std::string& sql) {
    cloud::Connection db(database_);
    return db.exec(sql).integer(0, 0);
  }
  // The line-kind ledger deltas must add up to the balance that /line/groups reports.
  void expect_ledger_matches_balance(const std::string& user = "somchai") {
    int64_t id = account_id(user);
    EXPECT_EQ(ledger_sum(id, "line"), post("/line/groups", {}, user).body["credits"].get<int64_t>());
  }
  std::string jpeg_;
};

TEST_F(Send, OwnChannelPushesThePictureWhichLineCanFetchUntilItExpires) {
  connect_own();
  link(kGroup);
  Answer a = send(jpeg_, "งวดนี้ 16/12");
  EXPECT_EQ(a.body, (json{{"ok", true}, {"credits", 0}}));
  auto pushes = line_.pushes();
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0].token, kOwnToken);
  EXPECT_EQ(pushes[0].to, kGroup);
  const json& m = pushes[0].messages;
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0]["type"], "image");
  EXPECT_EQ(m[0]["previewImageUrl"], m[0]["originalContentUrl"]);  // small enough to be its own preview
  EXPECT_EQ(m[1], (json{{"type", "text"}, {"text", "งวดนี้ 16/12"}}));

  std::string path = path_of(m[0]["originalContentUrl"]);
  httplib::Client client("127.0.0.1", main_.port);
  auto got = client.Get(path);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->get_header_value("Content-Type"), "image/jpeg");
  EXPECT_EQ(got->body, jpeg_);
  // An address of the same shape that was never stored answers 404.
  EXPECT_EQ(client.Get("/pictures/" + std::string(43, 'a') + ".jpg")->status, 404);

  advance(std::chrono::hours(73));  // past the 72 hours of the default configuration
  // An expired picture stops being served at once, before any clean-up runs. remove_expired then
  // deletes its row, while the send record stays.
  EXPECT_EQ(client.Get(path)->status, 404);
  main_.svc->remove_expired();
  EXPECT_EQ(count("SELECT count(*) FROM pictures"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM send_records WHERE status = 'sent'"), 1);
}

TEST_F(Send, NoCaptionSendsThePictureAlone) {
  connect_own();
  link(kGroup);
  send(jpeg_);
  EXPECT_EQ(line_.pushes().at(0).messages.size(), 1u);
}

TEST_F(Send, LargePictureGetsAPreviewUnderOneMegabyte) {
  connect_own();
  link(kGroup);
  std::string big = make_jpeg(1400, 1400, true, 95);
  // 1 << 20 is 1 MiB, and the picture must be larger than that to get a separate preview.
  ASSERT_GT(big.size(), 1u << 20);
  ASSERT_EQ(send(big).body["ok"], true);
  json m = line_.pushes().at(0).messages[0];
  ASSERT_NE(m["previewImageUrl"], m["originalContentUrl"]);
  httplib::Client client("127.0.0.1", main_.port);
  auto preview = client.Get(path_of(m["previewImageUrl"]));
  ASSERT_TRUE(preview);
  EXPECT_LE(preview->body.size(), 1u << 20);
  // The preview must start with the two bytes a JPEG starts with, and the original must be served
  // byte for byte.
  EXPECT_EQ(preview->body.substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(client.Get(path_of(m["originalContentUrl"]))->body, big);
}

TEST_F(Send, CentralBotSpendsOneCreditPerSend) {
  central_with_credits(3);
  // With 3 credits, one send answers 2 credits left, and the push used the central bot's token.
  EXPECT_EQ(send(jpeg_).body, (json{{"ok", true}, {"credits", 2}}));
  EXPECT_EQ(line_.pushes().at(0).token, kCentralToken);
  EXPECT_EQ(post("/line/groups").body["credits"], 2);
  expect_ledger_matches_balance();
}

TEST_F(Send, CentralBotWithoutCreditsRefuses) {
  central_with_credits(1);
  send(jpeg_);
  // With 1 credit the first send spends it. The second is refused with no_credits and a balance of
  // 0, and LINE receives only one push.
  EXPECT_EQ(send(jpeg_).body, (json{{"ok", false}, {"error", "no_credits"}, {"credits", 0}}));
  EXPECT_EQ(line_.pushes().size(), 1u);
  expect_ledger_matches_balance();
  EXPECT_EQ(count("SELECT count(*) FROM pictures"), 1);  // only the sent one's
  EXPECT_EQ(count("SELECT count(*) FROM send_records WHERE status = 'failed' AND error = 'no_credits'"), 1);
}

TEST_F(Send, PushLineRefusesOrCannotTakeIsRefunded) {
  central_with_credits(3);
  line_.refuse_group(kGroup);
  // Whether LINE refuses the push or cannot be reached, the credit is refused back: the balance
  // stays 3, and each failure adds one send_refund ledger row and one failed record.
  EXPECT_EQ(send(jpeg_).body, (json{{"ok", false}, {"error", "line_push_failed"}, {"credits", 3}}));
  line_.set_down(true);
  EXPECT_EQ(send(jpeg_).body, (json{{"ok", false}, {"error", "line_unreachable"}, {"credits", 3}}));
  expect_ledger_matches_balance();
  EXPECT_EQ(count("SELECT count(*) FROM credit_ledger WHERE reason = 'send_refund'"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM send_records WHERE status = 'failed'"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM pictures"), 0);  // nobody will fetch them
}

// Fifty threads race for 20 credits. Exactly 20 sends and 30 no_credits answers show that no
// credit is spent twice or lost.
TEST_F(Send, FiftyConcurrentSendsSpendExactlyTheCreditsThereAre) {
  central_with_credits(20);
  std::vector<std::thread> senders;
  std::vector<json> answers(50);
  for (int i = 0; i < 50; ++i) senders.emplace_back([&, i] { answers[i] = send(jpeg_).body; });
  for (auto& t : senders) t.join();
  int sent = 0, refused = 0;
  for (const json& a : answers) {
    if (a["ok"] == true) ++sent;
    else if (a["error"] == "no_credits") ++refused;
  }
  EXPECT_EQ(sent, 20);
  EXPECT_EQ(refused, 30);
  EXPECT_EQ(line_.pushes().size(), 20u);
  EXPECT_EQ(post("/line/groups").body["credits"], 0);
  expect_ledger_matches_balance();
}

// The first send fails with group_not_linked before any link is made; after disconnecting, the
// error becomes connect_first. No case reaches LINE.
TEST_F(Send, RefusalsBeforeAnythingIsSpent) {
  EXPECT_EQ(send(jpeg_).body["error"], "group_not_linked");
  connect_own();
  link(kGroup);
  // 10u << 20 zero bytes after a JPEG-like start make the picture just over 10 MiB, so it fails on
  // size rather than on format.
  std::string too_large = "\xFF\xD8\xFF" + std::string(10u << 20, '\0');
  struct Case {
    const char* name;
    json fields;
    const char* error;
  } cases[] = {
      {"not Base64", {{"group_id", kGroup}, {"image", "***"}}, "bad_image"},
      {"not a JPEG", {{"group_id", kGroup}, {"image", cloud::base64_encode("GIF89a....")}}, "bad_image"},
      {"over 10 MB", {{"group_id", kGroup}, {"image", cloud::base64_encode(too_large)}}, "image_too_large"},
      {"caption over 5000 characters",
       {{"group_id", kGroup}, {"image", cloud::base64_encode(jpeg_)}, {"caption", std::string(5001, 'x')}},
       "bad_request"},
      {"no image", {{"group_id", kGroup}}, "bad_request"},
  };
  for (auto& c : cases) EXPECT_EQ(post("/line/send", c.fields).body["error"], c.error) << c.name;
  post("/line/disconnect");
  EXPECT_EQ(send(jpeg_).body["error"], "connect_first");
  EXPECT_TRUE(line_.pushes().empty());
}

// The restarts keep the same database. Without a public URL a send answers no_img_store, without a
// central bot it answers no_line_token, and in both cases the 2 credits stay untouched.
TEST_F(Send, ServiceWithoutPictureStoreOrCentralBotSaysSo) {
  central_with_credits(2);
  main_.http->stop();
  cloud::Config cfg = make_config();
  cfg.public_url = "";
  main_ = start_instance(cfg);
  EXPECT_EQ(send(jpeg_).body["error"], "no_img_store");
  main_.http->stop();
  cfg = make_config();
  cfg.central_bot = {};
  main_ = start_instance(cfg);
  EXPECT_EQ(send(jpeg_).body["error"], "no_line_token");
  EXPECT_EQ(post("/line/groups").body["credits"], 2);
}

}  // namespace
}  // namespace cloudtest
