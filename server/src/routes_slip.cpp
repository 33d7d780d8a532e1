// Slip credits and verification on the user's behalf with the operator's key.
#include "credits.h"
#include "easyslip.h"
#include "routes.h"

namespace cloud {

// Both counts are read from accounts by the account's id.
json slip_credits(Call& call) {
  Result r = call.db.exec("SELECT slip_credits, slip_credits_max FROM accounts WHERE id = $1", {call.account.id});
  return {{"credits", r.integer(0, 0)}, {"credits_max", r.integer(0, 1)}};
}

json slip_verify(Call& call) {
  const Config& cfg = call.svc.config();
  std::string base64 = text_field(call.body, "base64", cfg.max_body_bytes);
  // The field is read first, so a bad body fails before the key check, and a missing key fails
  // before any credit is spent.
  if (cfg.easyslip_key.empty()) throw ApiError{"no_easyslip_token"};
  // The credit is taken before the outside call, so two concurrent checks cannot both use the last
  // one. This spend has no record id.
  auto left = spend_credit(call.db, call.account.id, CreditKind::slip, "verify", std::nullopt);
  if (!left) throw ApiError{"no_credits", 200, {{"credits", 0}}};

  SlipCheck check;
  try {
    check = verify_slip(cfg.easyslip_api, cfg.easyslip_key, base64, cfg.outgoing_timeout_seconds);
  } catch (...) {
    refund_credit(call.db, call.account.id, CreditKind::slip, "verify_refund", std::nullopt);
    throw;
  }
  // Only a verified slip keeps the credit; *left is the balance after spending it.
  if (check.kind == SlipCheck::verified) return {{"data", check.data}, {"credits", *left}};
  // A check that gave no slip data costs nothing.
  int64_t credits = refund_credit(call.db, call.account.id, CreditKind::slip, "verify_refund", std::nullopt);
  if (check.kind == SlipCheck::refused)
    throw ApiError{"easyslip_error", 200, {{"esError", check.error_code}, {"credits", credits}}};
  // Reached only when the check was neither verified nor refused.
  throw ApiError{"easyslip_unreachable", 502, {{"credits", credits}}};
}

}  // namespace cloud
