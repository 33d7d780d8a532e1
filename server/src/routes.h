// Every JSON route of the service. Each takes the call and answers the fields that
// go beside "ok": true, or throws ApiError.
#pragma once
#include <optional>
#include <string>

#include "api.h"

namespace cloud {

// The account's groups, credits, slots, mode and own channel, found by user name and
// device in one statement; nullopt when that account does not exist yet.
std::optional<json> line_groups(Connection& db, const std::string& username, const std::string& device_hash);
json line_setmode(Call& call);
json line_connect(Call& call);
json line_disconnect(Call& call);
json line_linkcode(Call& call);
json line_unlink(Call& call);
json line_send(Call& call);
json slip_credits(Call& call);
json slip_verify(Call& call);

// The update offer, answered to GET /version.
json version_offer(Connection& db);

}  // namespace cloud
