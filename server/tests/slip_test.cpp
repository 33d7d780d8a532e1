// Slip credits and verification through the slip-verification service.
#include "cloud_fixture.h"

namespace cloudtest {
namespace {

// verify posts a base64 field to /slip/verify; the ledger check compares the slip-kind deltas with
// the balance from /slip/credits.
class Slip : public CloudTest {
 protected:
  json verify(const std::string& base64) { return post("/slip/verify", {{"base64", base64}}).body; }
  void expect_ledger_matches_balance() {
    EXPECT_EQ(ledger_sum(account_id("somchai"), "slip"), post("/slip/credits").body["credits"].get<int64_t>());
  }
};

TEST_F(Slip, CreditsShowTheBalanceAndTheLastTopUp) {
  // A new account has no slip credits and a credits_max of 0. After a top-up of 100, both read
  // 100.
  EXPECT_EQ(post("/slip/credits").body, (json{{"ok", true}, {"credits", 0}, {"credits_max", 0}}));
  admin({"add-slip-credits", "somchai", "100"});
  EXPECT_EQ(post("/slip/credits").body, (json{{"ok", true}, {"credits", 100}, {"credits_max", 100}}));
}

TEST_F(Slip, VerifiedSlipCostsOneCreditAndPassesTheDataThrough) {
  // This first call creates the account, so the admin tool can find it.
  post("/slip/credits");
  admin({"add-slip-credits", "somchai", "2"});
  // The slip data from the fake service is returned unchanged under data, and one credit is spent:
  // 2 becomes 1.
  json a = verify("GOOD123");
  EXPECT_EQ(a["ok"], true);
  EXPECT_EQ(a["credits"], 1);
  EXPECT_EQ(a["data"]["rawSlip"]["transRef"], "TX123");
  EXPECT_EQ(a["data"]["rawSlip"]["receiver"]["account"]["name"]["th"], "ร้านทดสอบ");
  EXPECT_EQ(post("/slip/credits").body["credits"], 1);
  expect_ledger_matches_balance();
}

TEST_F(Slip, RefusalsOfTheServiceArePassedThroughAndCostNothing) {
  post("/slip/credits");
  admin({"add-slip-credits", "somchai", "2"});
  // The service's own error code comes back as esError, and no credit is taken.
  EXPECT_EQ(verify("QRBAD"), (json{{"ok", false}, {"error", "easyslip_error"}, {"esError", "QR_NOT_FOUND"}, {"credits", 2}}));
  EXPECT_EQ(verify("FAKE"), (json{{"ok", false}, {"error", "easyslip_error"}, {"esError", "SLIP_NOT_FOUND"}, {"credits", 2}}));
  expect_ledger_matches_balance();
}

TEST_F(Slip, NoCreditsNoCheck) {
  EXPECT_EQ(verify("GOOD1"), (json{{"ok", false}, {"error", "no_credits"}, {"credits", 0}}));
  // With zero credits the service is never called.
  EXPECT_EQ(easyslip_.checks(), 0);
}

TEST_F(Slip, ServiceWithoutAKeyOrUnreachable) {
  post("/slip/credits");
  admin({"add-slip-credits", "somchai", "1"});
  main_.http->stop();
  cloud::Config cfg = make_config();
  cfg.easyslip_key = "";
  main_ = start_instance(cfg);
  // With no key configured, the answer is refused and carries no credits field.
  EXPECT_EQ(verify("GOOD1"), (json{{"ok", false}, {"error", "no_easyslip_token"}}));

  main_.http->stop();
  cfg = make_config();
  cfg.easyslip_api = "http://127.0.0.1:1";  // nothing listens there
  main_ = start_instance(cfg);
  // An unreachable service costs nothing, and the balance stays 1.
  EXPECT_EQ(verify("GOOD1"), (json{{"ok", false}, {"error", "easyslip_unreachable"}, {"credits", 1}}));
  expect_ledger_matches_balance();
}

TEST_F(Slip, OperatorKeyIsWhatTheServiceIsCalledWith) {
  post("/slip/credits");
  admin({"add-slip-credits", "somchai", "1"});
  main_.http->stop();
  cloud::Config cfg = make_config();
  cfg.easyslip_key = "someone-elses-key";
  main_ = start_instance(cfg);
  // The fake service rejects any key other than the configured one, which shows that the
  // operator's key is the one sent.
  EXPECT_EQ(verify("GOOD1")["esError"], "UNAUTHORIZED");
}

TEST_F(Slip, MissingPictureIsABadRequest) {
  // The error names the missing field.
  EXPECT_EQ(post("/slip/verify").body, (json{{"ok", false}, {"error", "bad_request"}, {"field", "base64"}}));
}

}  // namespace
}  // namespace cloudtest
