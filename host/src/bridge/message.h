// One message of the invoke bridge: {"cmd": name, "args": {...}} as JSON text from the
// page, answered with {"ok": true, "value": ...} or {"ok": false, "error": text}.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <string_view>

#include "bridge/command_table.h"

namespace tavelon {

struct BridgeCall {
  std::string command;
  Json args;
};

// Reads a message; a malformed one gives an error text instead.
std::variant<BridgeCall, std::string> parse_bridge_message(std::string_view text);

std::string encode_outcome(const Outcome& outcome);

// Parses, dispatches and encodes in one step; never throws.
std::string handle_bridge_message(const CommandTable& table, std::string_view text);

// The same for commands that may answer later: `answer` gets the encoded reply, once,
// possibly from another thread.
void handle_bridge_message_async(const CommandTable& table, std::string_view text,
                                 std::function<void(std::string)> answer);

}  // namespace tavelon
