// One HTTP request, answered whole (blocking: call it on a worker thread). No
// redirects are followed, so headers never reach another server than the one asked.
#pragma once

#include <string>
#include <vector>

namespace tavelon {

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // sent with POST
  long connect_timeout_s = 10;
  long timeout_s = 60;                    // the whole exchange
  size_t max_reply_bytes = 4u << 20;      // a longer reply is cut off and counts as failed
};

struct HttpReply {
  bool answered = false;  // a complete HTTP reply arrived
  long status = 0;
  std::string body;
  std::string failure;  // why there is no reply: the library's generic text, never the request
};

HttpReply http_send(const HttpRequest& request);

// Whether a service at `url` may be sent credentials: HTTPS, or plain HTTP to this
// computer only (test stand-ins).
bool fit_for_credentials(const std::string& url);

}  // namespace tavelon
