/*
 * Sends one outgoing HTTP request with libcurl and collects the response body. Global
 * initialisation runs once, and each thread keeps its own easy handle across calls.
 */
#include "http_out.h"

#include <curl/curl.h>

#include <mutex>

namespace cloud {

namespace {
std::once_flag curl_ready;

struct Handle {
  CURL* curl = curl_easy_init();
  ~Handle() { curl_easy_cleanup(curl); }
};

// Appends every chunk to the string given as WRITEDATA; returning the full count tells libcurl the
// chunk was taken.
size_t collect(char* data, size_t size, size_t count, void* into) {
  static_cast<std::string*>(into)->append(data, size * count);
  return size * count;
}
}  // namespace

OutResponse send_request(const OutRequest& request) {
  std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  thread_local Handle handle;
  CURL* c = handle.curl;
  // Clears the previous call's options, while the handle keeps its open connections for reuse.
  curl_easy_reset(c);
  OutResponse out;
  curl_slist* headers = nullptr;
  for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, request.timeout_seconds);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
  // No signals are used for time-outs, which matters when many threads make requests.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Only http and https are allowed and redirects are not followed, so a request never leaves the
  // URL it was given.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &out.body);
  if (request.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl does not copy this body, and the request stays alive through the perform call below.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else if (request.method != "GET") {
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  CURLcode rc = curl_easy_perform(c);
  // Any HTTP answer, 4xx and 5xx included, counts as reached; callers judge the status.
  if (rc == CURLE_OK) {
    out.reached = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.status);
  }
  // The header list is freed only after perform, which reads it.
  curl_slist_free_all(headers);
  return out;
}

}  // namespace cloud
