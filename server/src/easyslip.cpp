/*
 * Sends a slip image as Base64 to the verification service and sorts the answer into verified,
 * refused or unreachable, keeping either the slip data or the service's error code.
 */
#include "easyslip.h"

#include "http_out.h"

namespace cloud {

using nlohmann::json;

SlipCheck verify_slip(const std::string& base_url, const std::string& key, const std::string& base64,
                      long timeout_seconds) {
  json body = {{"base64", base64}, {"checkDuplicate", true}};
  OutResponse r = send_request({"POST",
                                base_url + "/v2/verify/bank",
                                {"Authorization: Bearer " + key, "Content-Type: application/json"},
                                body.dump(),
                                timeout_seconds});
  SlipCheck out;
  // With no HTTP answer at all, the default kind, unreachable, is kept.
  if (!r.reached) return out;
  json j = json::parse(r.body, nullptr, false);
  if (!j.is_object()) return out;  // a gateway page or the like: treated as not reached
  // Any HTTP status is judged by the body alone: only success true with an object under data
  // counts as verified.
  if (j.value("success", false) == true && j.contains("data") && j["data"].is_object()) {
    out.kind = SlipCheck::verified;
    out.data = j["data"];
    return out;
  }
  out.kind = SlipCheck::refused;
  // A refusal without a string error code is recorded as "UNKNOWN".
  if (j.contains("error") && j["error"].is_object() && j["error"].value("code", json()).is_string())
    out.error_code = j["error"]["code"].get<std::string>();
  else
    out.error_code = "UNKNOWN";
  return out;
}

}  // namespace cloud
