// One message of the invoke bridge: {"cmd": name, "args": {...}} as JSON text from the
// page, answered with {"ok": true, "value": ...} or {"ok": false, "error": text}.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/command_table.h"

namespace tavelon {

// The largest message the host reads: a summary table picture sent as an array of
// byte values takes about four characters per byte.
inline constexpr std::size_t kMaxBridgeMessageBytes = 32u << 20;
// Real messages nest three levels (message, arguments, byte array); anything far
// deeper is an attack on the parser and the copies made of its result.
inline constexpr int kMaxBridgeMessageDepth = 64;

struct BridgeCall {
  std::string command;
  Json args;
};

// Why a message is refused before it is parsed (too large, nested too deeply), or
// nothing. Reads the text once, without recursion.
std::optional<std::string> bridge_message_fault(std::string_view text);

// Reads a message; a malformed, oversized or too deeply nested one gives an error text instead.
std::variant<BridgeCall, std::string> parse_bridge_message(std::string_view text);

std::string encode_outcome(const Outcome& outcome);

// Parses, dispatches and encodes in one step; never throws.
std::string handle_bridge_message(const CommandTable& table, std::string_view text);

// The same for commands that may answer later: `answer` gets the encoded reply, once,
// possibly from another thread.
void handle_bridge_message_async(const CommandTable& table, std::string_view text,
                                 std::function<void(std::string)> answer);

}  // namespace tavelon
