// Every JSON route of the service. Each takes the call and answers the fields that
// go beside "ok": true, or throws ApiError.
#pragma once
#include "api.h"

namespace cloud {

json line_groups(Call& call);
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
