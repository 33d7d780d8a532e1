// The Content-Security-Policy sent with every file of the asset table. The pages run
// only their own scripts, show no frames and no plug-ins, and talk only to the
// program's own origin and the outside services they were built for.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavelon {

// "scheme://host[:port]" of an http or https address; nothing for anything else, or
// for an address with characters that could end a policy directive.
std::optional<std::string> web_origin(const std::string& address);

// The policy; `service_addresses` (cloud service, slip verification) become the
// only outside places the pages may connect to. Addresses that are not plain web
// origins are left out.
std::string content_security_policy(const std::vector<std::string>& service_addresses);

}  // namespace tavelon
