// Two service instances on one database: nothing lives in an instance but caches.
#include <thread>

#include "cloud_fixture.h"
#include "crypto.h"
#include "test_jpeg.h"

namespace cloudtest {
namespace {

const std::string kGroup = "C00000000000000000000000000000001";

// Runs a second instance from make_config beside main_, so it uses the same database. Tests reach
// each instance through its own port.
class TwoInstances : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    second_ = start_instance(make_config());
  }
  void TearDown() override {
    // The second server is stopped here because the base TearDown stops only main_.
    second_.http->stop();
    CloudTest::TearDown();
  }
  Instance second_;
};

// The main instance issues the link code and the second instance's webhook redeems it, so the code
// and the sealed channel must be read from the database, not from memory.
TEST_F(TwoInstances, CodeFromOneIsHonouredByTheWebhookOfTheOther) {
  ASSERT_EQ(post("/line/connect", {{"token", kOwnToken}, {"secret", kOwnSecret}}, "somchai", "machine-1", main_.port)
                .body["ok"],
            true);
  std::string code = post("/line/linkcode", {}, "somchai", "machine-1", main_.port).body["code"];
  json call = {{"destination", kOwnBotId}, {"events", json::array({text_event(kGroup, "ผูก " + code)})}};
  EXPECT_EQ(webhook(call, kOwnSecret, second_.port).status, 200);
  EXPECT_EQ(post("/line/groups", {}, "somchai", "machine-1", main_.port).body["groups"][0]["group_id"], kGroup);
  EXPECT_EQ(line_.replies().at(0)["token"], kOwnToken);  // the second instance unsealed the token
}

// Forty concurrent sends against 25 credits, with odd i going to the second instance and even i to
// the main one. Exactly 25 succeed only if the credit check holds across both instances.
TEST_F(TwoInstances, CreditsSpentThroughBothAddUp) {
  post("/line/setmode", {{"mode", "central"}});
  ASSERT_EQ(link(kGroup).status, 200);
  admin({"add-credits", "somchai", "25"});
  std::string image = cloud::base64_encode(make_jpeg(32, 32, false));
  std::vector<std::thread> senders;
  std::vector<json> answers(40);
  for (int i = 0; i < 40; ++i)
    senders.emplace_back([&, i] {
      answers[i] = post("/line/send", {{"group_id", kGroup}, {"image", image}, {"caption", ""}}, "somchai",
                        "machine-1", i % 2 ? second_.port : main_.port)
                       .body;
    });
  for (auto& t : senders) t.join();
  int sent = 0;
  for (const json& a : answers) sent += a["ok"] == true;
  EXPECT_EQ(sent, 25);
  EXPECT_EQ(line_.pushes().size(), 25u);
  EXPECT_EQ(post("/line/groups", {}, "somchai", "machine-1", second_.port).body["credits"], 0);
  // A ledger sum of 0 means every credit was recorded: 25 added and 25 spent.
  EXPECT_EQ(ledger_sum(account_id("somchai"), "line"), 0);
}

TEST_F(TwoInstances, PictureStoredByOneIsServedByTheOther) {
  connect_own();
  link(kGroup);
  std::string jpeg = make_jpeg(32, 32, false);
  post("/line/send", {{"group_id", kGroup}, {"image", cloud::base64_encode(jpeg)}}, "somchai", "machine-1", main_.port);
  std::string url = line_.pushes().at(0).messages[0]["originalContentUrl"];
  httplib::Client other("127.0.0.1", second_.port);
  // The path from /pictures/ onward is fetched from the second instance, which never received the
  // upload.
  auto got = other.Get(url.substr(url.find("/pictures/")));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->body, jpeg);
}

}  // namespace
}  // namespace cloudtest
