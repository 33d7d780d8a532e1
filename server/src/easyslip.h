// The slip-verification service, called with the operator's key.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace cloud {

struct SlipCheck {
  enum Kind { verified, refused, unreachable } kind = unreachable;
  nlohmann::json data;     // the slip data when verified
  std::string error_code;  // the service's own code when refused
};

SlipCheck verify_slip(const std::string& base_url, const std::string& key, const std::string& base64,
                      long timeout_seconds);

}  // namespace cloud
