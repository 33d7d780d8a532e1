// The shape every JSON route shares: an error as a value with its code, the call
// context handed to each route, and readers for request fields.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "accounts.h"
#include "db.h"
#include "service.h"

namespace cloud {

using nlohmann::json;

// Thrown by a route to answer { ok: false, error: code, ...extra } with an HTTP status.
struct ApiError {
  std::string code;
  int status = 200;
  json extra = json::object();
};

struct Call {
  Service& svc;
  Connection& db;
  const json& body;
  const Account& account;
};

// A text field; a missing or non-text field answers bad_request.
std::string text_field(const json& body, const char* name, size_t max_bytes);
// As above, but an absent or null field gives the empty text.
std::string optional_text_field(const json& body, const char* name, size_t max_bytes);

}  // namespace cloud
