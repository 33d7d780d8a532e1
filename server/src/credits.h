// Credit balances and their ledger: every change of a balance and its ledger row are
// written in one transaction, so the ledger always sums to the balance.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "db.h"

namespace cloud {

enum class CreditKind { line, slip };

// Takes one credit; nullopt (and nothing changed) when the balance is 0.
std::optional<int64_t> spend_credit(Connection& db, int64_t account_id, CreditKind kind, const char* reason,
                                    std::optional<int64_t> ref_id);
// As above, inside the caller's transaction (which must commit for the spending to hold).
std::optional<int64_t> spend_credit(Transaction& tx, int64_t account_id, CreditKind kind, const char* reason,
                                    std::optional<int64_t> ref_id);
// Gives back one credit taken by spend_credit; returns the new balance.
int64_t refund_credit(Connection& db, int64_t account_id, CreditKind kind, const char* reason,
                      std::optional<int64_t> ref_id);
// Adds n credits (the operator's top-up); slip top-ups also set the displayed maximum.
int64_t grant_credits(Connection& db, int64_t account_id, CreditKind kind, int64_t n);

}  // namespace cloud
