/*
 * Changes the credit balances of an account and records each change as one credit_ledger row with
 * its kind, signed delta, reason and optional reference. Spending lowers a balance by one only
 * while it is above zero, and returns the new balance or nothing. A refund adds one and a grant
 * adds n. Each balance change and its ledger row are written in one transaction, so a commit
 * stores both together.
 */
#include "credits.h"

namespace cloud {

static const char* kind_name(CreditKind k) { return k == CreditKind::line ? "line" : "slip"; }

// An absent reference is written as SQL NULL.
static Param ref_param(std::optional<int64_t> ref) { return ref ? Param(*ref) : Param(nullptr); }

static const char* kLedger =
    "INSERT INTO credit_ledger (account_id, kind, delta, reason, ref_id) VALUES ($1, $2, $3, $4, $5)";

std::optional<int64_t> spend_credit(Transaction& tx, int64_t account_id, CreditKind kind, const char* reason,
                                    std::optional<int64_t> ref_id) {
  // The row lock of this UPDATE queues concurrent spenders of one account; each sees
  // the balance the one before it left, so no more credits go out than there are.
  Result r = tx.exec(kind == CreditKind::line
                         ? "UPDATE accounts SET line_credits = line_credits - 1 WHERE id = $1 AND line_credits > 0 "
                           "RETURNING line_credits"
                         : "UPDATE accounts SET slip_credits = slip_credits - 1 WHERE id = $1 AND slip_credits > 0 "
                           "RETURNING slip_credits",
                     {account_id});
  // No row means the account is missing or its balance is 0; no ledger row is written.
  if (r.empty()) return std::nullopt;
  tx.exec(kLedger, {account_id, kind_name(kind), int64_t{-1}, reason, ref_param(ref_id)});
  return r.integer(0, 0);
}

// Wraps the spend in a transaction of its own and commits only when a credit was taken. The
// Transaction overload lets a caller commit the spend together with its own writes.
std::optional<int64_t> spend_credit(Connection& db, int64_t account_id, CreditKind kind, const char* reason,
                                    std::optional<int64_t> ref_id) {
  Transaction tx(db);
  auto left = spend_credit(tx, account_id, kind, reason, ref_id);
  if (left) tx.commit();
  return left;
}

// There is no upper limit: a balance of 0 becomes 1.
int64_t refund_credit(Connection& db, int64_t account_id, CreditKind kind, const char* reason,
                      std::optional<int64_t> ref_id) {
  Transaction tx(db);
  Result r = tx.exec(kind == CreditKind::line
                         ? "UPDATE accounts SET line_credits = line_credits + 1 WHERE id = $1 RETURNING line_credits"
                         : "UPDATE accounts SET slip_credits = slip_credits + 1 WHERE id = $1 RETURNING slip_credits",
                     {account_id});
  tx.exec(kLedger, {account_id, kind_name(kind), int64_t{1}, reason, ref_param(ref_id)});
  tx.commit();
  return r.integer(0, 0);
}

int64_t grant_credits(Connection& db, int64_t account_id, CreditKind kind, int64_t n) {
  Transaction tx(db);
  // The right-hand side of an UPDATE reads the old row, so for slips with 3 left and n = 10,
  // slip_credits and slip_credits_max both become 13.
  Result r = tx.exec(kind == CreditKind::line
                         ? "UPDATE accounts SET line_credits = line_credits + $2 WHERE id = $1 RETURNING line_credits"
                         : "UPDATE accounts SET slip_credits = slip_credits + $2, "
                           "slip_credits_max = slip_credits + $2 WHERE id = $1 RETURNING slip_credits",
                     {account_id, n});
  tx.exec(kLedger, {account_id, kind_name(kind), n, "grant", nullptr});
  tx.commit();
  return r.integer(0, 0);
}

}  // namespace cloud
