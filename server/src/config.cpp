/*
 * Builds a Config from JSON text. A field present in the object overwrites the default from
 * Config, and an absent one keeps it. A present field of the wrong type throws with its name.
 * After reading, the code requires database, decodes server_key from hex and requires 32 bytes,
 * checks ranges, and strips trailing slashes from the three base addresses. load_config only reads
 * the file and passes the text to parse_config.
 */
#include "config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "crypto.h"

namespace cloud {

using nlohmann::json;

template <typename T>
static void take(const json& j, const char* field, T& into) {
  // A null value counts as present, so for a text field it fails the conversion and is reported as
  // the wrong type.
  if (!j.contains(field)) return;
  try {
    into = j.at(field).get<T>();
  } catch (const json::exception&) {
    throw std::runtime_error(std::string("configuration: field '") + field + "' has the wrong type");
  }
}

static std::string without_trailing_slash(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

Config parse_config(const std::string& text) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // bad JSON and a non-object get the same message.
  json j = json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error("configuration: not a JSON object");
  Config c;
  take(j, "listen", c.listen);
  take(j, "port", c.port);
  take(j, "threads", c.threads);
  take(j, "database", c.database);
  take(j, "db_pool", c.db_pool);
  std::string key_hex;
  take(j, "server_key", key_hex);
  take(j, "public_url", c.public_url);
  take(j, "cors_origin", c.cors_origin);
  take(j, "line_api", c.line_api);
  if (j.contains("central_bot")) {
    const json& b = j["central_bot"];
    if (!b.is_object()) throw std::runtime_error("configuration: field 'central_bot' must be an object");
    take(b, "token", c.central_bot.token);
    take(b, "secret", c.central_bot.secret);
    take(b, "basic_id", c.central_bot.basic_id);
    take(b, "name", c.central_bot.name);
  }
  take(j, "easyslip_api", c.easyslip_api);
  take(j, "easyslip_key", c.easyslip_key);
  take(j, "picture_ttl_minutes", c.picture_ttl_minutes);
  take(j, "link_code_ttl_minutes", c.link_code_ttl_minutes);
  take(j, "max_body_bytes", c.max_body_bytes);
  take(j, "rate_per_second", c.rate_per_second);
  take(j, "rate_burst", c.rate_burst);
  take(j, "outgoing_timeout_seconds", c.outgoing_timeout_seconds);
  take(j, "log_requests", c.log_requests);

  if (c.database.empty()) throw std::runtime_error("configuration: 'database' is required");
  auto key = from_hex(key_hex);
  if (!key || key->size() != 32)
    throw std::runtime_error("configuration: 'server_key' must be 64 hex digits (tavelon-cloud keygen makes one)");
  c.server_key = *key;
  // Port 0 passes this check.
  if (c.port < 0 || c.port > 65535) throw std::runtime_error("configuration: 'port' out of range");
  if (c.threads < 1 || c.db_pool < 1) throw std::runtime_error("configuration: 'threads' and 'db_pool' must be positive");
  if (c.picture_ttl_minutes < 1 || c.link_code_ttl_minutes < 1)
    throw std::runtime_error("configuration: time limits must be positive");
  c.public_url = without_trailing_slash(c.public_url);
  c.line_api = without_trailing_slash(c.line_api);
  c.easyslip_api = without_trailing_slash(c.easyslip_api);
  return c;
}

Config load_config(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("configuration: cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return parse_config(ss.str());
}

}  // namespace cloud
