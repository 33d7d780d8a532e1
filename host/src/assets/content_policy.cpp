/*
 * Builds the Content-Security-Policy text, widening connect-src with the origins of the configured
 * service addresses that pass a strict character check.
 */
#include "assets/content_policy.h"

namespace tavelon {

std::optional<std::string> web_origin(const std::string& address) {
  const size_t scheme_end = address.find("://");
  if (scheme_end == std::string::npos) return std::nullopt;
  const std::string scheme = address.substr(0, scheme_end);
  if (scheme != "https" && scheme != "http") return std::nullopt;
  const size_t host_start = scheme_end + 3;
  // The host ends at the first '/', '?' or '#', or at the end of the text.
  const size_t host_end = address.find_first_of("/?#", host_start);
  const std::string host = address.substr(host_start, host_end == std::string::npos ? std::string::npos : host_end - host_start);
  if (host.empty()) return std::nullopt;
  // Letters, digits, '.', '-', ':' and brackets cover names, ports and IPv6 literals; '@', spaces,
  // quotes and ';' are all refused.
  for (unsigned char c : host) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == ':' || c == '[' || c == ']';
    if (!plain) return std::nullopt;  // no user info, spaces, ';' or ',' that would change the policy
  }
  return scheme + "://" + host;
}

std::string content_security_policy(const std::vector<std::string>& service_addresses) {
  std::string connect = "'self' data: blob:";
  for (const auto& address : service_addresses)
    if (auto origin = web_origin(address)) connect += " " + *origin;
  return "default-src 'none'; "
         "script-src 'self' 'wasm-unsafe-eval'; "  // WebAssembly of the text recognition, no eval
         "worker-src 'self' blob:; "
         "style-src 'self' 'unsafe-inline'; "  // colours set in generated markup
         "font-src 'self' data:; "
         "img-src 'self' data: blob:; "
         "media-src 'self' data: blob:; "
         "connect-src " + connect + "; "
         "frame-src 'none'; child-src 'none'; object-src 'none'; "
         "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

}  // namespace tavelon
