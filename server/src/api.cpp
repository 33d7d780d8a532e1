/*
 * Reads text fields of a request body. text_field requires a present, non-empty string and then
 * applies optional_text_field's length limit, which counts bytes. Every failure throws ApiError
 * bad_request with HTTP status 400, naming the field in extra.
 */
#include "api.h"

namespace cloud {

std::string optional_text_field(const json& body, const char* name, size_t max_bytes) {
  auto it = body.find(name);
  if (it == body.end() || it->is_null()) return "";
  if (!it->is_string()) throw ApiError{"bad_request", 400, {{"field", name}}};
  const auto& s = it->get_ref<const std::string&>();
  if (s.size() > max_bytes) throw ApiError{"bad_request", 400, {{"field", name}}};
  return s;
}

std::string text_field(const json& body, const char* name, size_t max_bytes) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
    throw ApiError{"bad_request", 400, {{"field", name}}};
  return optional_text_field(body, name, max_bytes);
}

}  // namespace cloud
