/*
 * Guards a local HTTP route that writes PNG files. A random 48-hex-character token is made once
 * per run and given to the pages by the write_token command. Each request must pass admit on
 * method, token and declared size before write checks the body, reads dir and name from the query
 * and hands them to save_png. Answers carry an HTTP status plus the Outcome as JSON.
 */
#include "commands/write_route.h"

#include <glib.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "commands/file_commands.h"

namespace tavelon {

namespace {

std::string random_token() {
  unsigned char raw[24];
  // Construction fails rather than run with a token taken from a failed random source.
  if (RAND_bytes(raw, sizeof raw) != 1) throw std::runtime_error("no random bytes for the write token");
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : raw) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

bool same_token(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp takes the same time wherever the bytes differ. An empty token never matches,
  // even when token_ is empty.
  return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

RouteAnswer refuse(int status, std::string error) { return {status, Outcome::failure(std::move(error))}; }

}  // namespace

std::string RouteAnswer::body() const {
  Json j = outcome.ok ? Json{{"ok", true}, {"value", outcome.value}} : Json{{"ok", false}, {"error", outcome.error}};
  return j.dump();
}

WriteRoute::WriteRoute() : token_(random_token()) {}
WriteRoute::WriteRoute(std::string token) : token_(std::move(token)) {}

RouteAnswer WriteRoute::admit(const std::string& method, const std::string& token, std::int64_t declared_size) const {
  if (method != "POST") return refuse(405, "bad_method: only POST writes a file");
  if (!same_token(token, token_)) return refuse(403, "forbidden: the request does not carry this run's token");
  // A negative declared size passes here; write checks the actual body against the same limit.
  if (declared_size > static_cast<std::int64_t>(kWriteBodyLimit)) return refuse(413, "too_large: the picture is too large");
  return {200, Outcome::success()};
}

RouteAnswer WriteRoute::write(const std::string& query, const std::vector<std::uint8_t>& body) const {
  if (body.size() > kWriteBodyLimit) return refuse(413, "too_large: the picture is too large");
  if (body.empty()) return refuse(400, "bad_data: no bytes");
  GHashTable* params = g_uri_parse_params(query.c_str(), -1, "&", G_URI_PARAMS_WWW_FORM, nullptr);
  if (!params) return refuse(400, "bad_query: unreadable");
  auto param = [&](const char* key) {
    const auto* v = static_cast<const char*>(g_hash_table_lookup(params, key));
    return std::string(v ? v : "");
  };
  const std::string dir = param("dir");
  const std::string name = param("name");
  g_hash_table_unref(params);
  Outcome saved = save_png(dir, name, body);
  // save_png errors starting with "bad_" map to 400, and any other failure maps to 500.
  const bool bad_call = saved.error.rfind("bad_", 0) == 0;
  const int status = saved.ok ? 200 : bad_call ? 400 : 500;
  return {status, std::move(saved)};
}

WriteRoute& write_route() {
  // Made on first use and kept for the process, so the token stays the same for the whole run.
  static WriteRoute route;
  return route;
}

void register_write_route_command(CommandTable& table) {
  table.add("write_token", {}, [](const Json&) { return Outcome::success(write_route().token()); });
}

}  // namespace tavelon
