/*
 * Sends one request through libcurl's easy interface and gathers the reply in memory, up to a size
 * cap. http_send sets the library up once per process and builds a header list. It lets collect
 * append the received bytes to the reply through a Sink. After the transfer it wipes and frees the
 * headers before it reads the status. fit_for_credentials decides from the URL prefix alone
 * whether a service may be sent secrets.
 */
#include "util/http_client.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace tavelon {

namespace {

// Carries the reply buffer and its cap into collect; overflow tells a refusal by the cap apart
// from other transfer errors.
struct Sink {
  std::string* body;
  size_t limit;
  bool overflow = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  // A chunk that would pass the cap is dropped whole: with a 10-byte limit and 8 bytes held, a
  // 3-byte chunk stops the transfer.
  if (sink->body->size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // ends the transfer
  }
  sink->body->append(data, n);
  return n;
}

void global_init() {
  // curl_global_init runs exactly once, however many threads send requests.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool fit_for_credentials(const std::string& url) {
  if (starts_with(url, "https://")) return url.size() > 8;
  for (const char* local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/", "http://[::1]:", "http://[::1]/"})
    if (starts_with(url, local)) return true;
  return false;
}

HttpReply http_send(const HttpRequest& request) {
  global_init();
  HttpReply reply;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    reply.failure = "cannot start a request";
    return reply;
  }
  curl_slist* headers = nullptr;
  for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
  Sink sink{&reply.body, request.max_reply_bytes};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: timeouts without signals
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, request.connect_timeout_s);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, request.timeout_s);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression the library reads
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Tavelon/" TAVELON_VERSION);
  if (request.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  const CURLcode code = curl_easy_perform(c);
  // Headers may carry credentials: their copies are wiped before the memory goes back.
  for (curl_slist* h = headers; h; h = h->next) explicit_bzero(h->data, std::strlen(h->data));
  curl_slist_free_all(headers);
  // On failure any partial body is dropped, so callers never see a truncated reply.
  if (code != CURLE_OK) {
    reply.failure = sink.overflow ? "reply too large" : curl_easy_strerror(code);
    reply.body.clear();
    return reply;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
  reply.answered = true;
  return reply;
}

}  // namespace tavelon
