// Picture files written straight from a request body: the pages POST the encoded
// bytes to the program's own scheme instead of sending base64 text through the
// bridge (several times faster for a sheet's PNG). Only a request that carries
// this run's token, which the pages learn through the bridge, is served.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/command_table.h"

namespace tavelon {

// POST <path>?dir=FULL_PATH&name=FILE_NAME with the token in the header; answers
// the same JSON the bridge answers ({"ok":true,"value":path} or {"ok":false,"error":…}).
inline constexpr const char* kWriteRoutePath = "/.host/write";
inline constexpr const char* kWriteTokenHeader = "X-Tavelon-Token";
// A sheet's PNG is a few MiB; a body past this is no sheet and is not read whole.
inline constexpr std::size_t kWriteBodyLimit = 48u << 20;

struct RouteAnswer {
  int status = 200;
  Outcome outcome;
  // The JSON text of the outcome, as the bridge would answer it.
  std::string body() const;
};

class WriteRoute {
 public:
  // A route with a fresh random token; tests give their own.
  WriteRoute();
  explicit WriteRoute(std::string token);

  const std::string& token() const { return token_; }
  static bool is_route(const std::string& path) { return path == kWriteRoutePath; }

  // Decided before the body is read: the method, the token and the announced size
  // (negative when the request does not say). Success means: read the body.
  RouteAnswer admit(const std::string& method, const std::string& token, std::int64_t declared_size) const;
  // Writes the body to dir/name from the query (the rules and the atomic write of
  // `save_png`). Call after `admit`; runs the disk work on the calling thread.
  RouteAnswer write(const std::string& query, const std::vector<std::uint8_t>& body) const;

 private:
  std::string token_;
};

// The program's one route, made on first use.
WriteRoute& write_route();

// `write_token` {}: the token of this run, for the pages.
void register_write_route_command(CommandTable& table);

}  // namespace tavelon
