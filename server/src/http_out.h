// Outgoing HTTPS requests (LINE, the slip-verification service) through libcurl.
// One handle per thread, so connections to the same host are reused.
#pragma once
#include <string>
#include <vector>

namespace cloud {

struct OutResponse {
  bool reached = false;  // false: no HTTP answer at all (DNS, connect, TLS, time-out)
  long status = 0;
  std::string body;
};

struct OutRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  long timeout_seconds = 30;
};

OutResponse send_request(const OutRequest& request);

}  // namespace cloud
