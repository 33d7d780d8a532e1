/*
 * Handles one bridge message: a linear pre-scan refuses oversized or deeply nested text before the
 * JSON parser sees it. The command name and arguments are extracted and the call is dispatched
 * through the command table. The outcome is encoded as JSON text, either returned directly or
 * passed to a callback for commands that answer later.
 */
#include "bridge/message.h"

namespace tavelon {

std::optional<std::string> bridge_message_fault(std::string_view text) {
  // The limit is 33554432 bytes; the size is checked before any scan.
  if (text.size() > kMaxBridgeMessageBytes)
    return "bridge: message too large (" + std::to_string(text.size()) + " bytes, at most " +
           std::to_string(kMaxBridgeMessageBytes) + ")";
  // Brackets inside strings do not nest; for valid JSON this depth is the parser's.
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      // A backslash skips the next character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // 64 opening brackets in a row pass; the 65th is refused.
      if (++depth > kMaxBridgeMessageDepth)
        return "bridge: message nested too deeply (more than " + std::to_string(kMaxBridgeMessageDepth) + " levels)";
    } else if (c == ']' || c == '}') {
      // Closing lowers the depth, so siblings such as [[],[]] reach depth 2, not 3.
      --depth;
    }
  }
  return std::nullopt;
}

std::variant<BridgeCall, std::string> parse_bridge_message(std::string_view text) {
  if (auto fault = bridge_message_fault(text)) return *fault;
  // Parses without exceptions; invalid JSON gives a discarded value instead.
  Json msg = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (msg.is_discarded() || !msg.is_object()) return std::string("bridge: malformed message");
  const auto cmd = msg.find("cmd");
  if (cmd == msg.end() || !cmd->is_string()) return std::string("bridge: message without a command name");
  BridgeCall call{cmd->get<std::string>(), Json::object()};
  const auto args = msg.find("args");
  // Missing or null args become an empty object; any other type is passed on, and check refuses it
  // for commands that declare arguments.
  if (args != msg.end() && !args->is_null()) call.args = std::move(*args);
  return call;
}

std::string encode_outcome(const Outcome& outcome) {
  // Outcome::success(5) encodes as {"ok":true,"value":5}.
  Json out = outcome.ok ? Json{{"ok", true}, {"value", outcome.value}} : Json{{"ok", false}, {"error", outcome.error}};
  // Replacement instead of an exception for invalid UTF-8 in texts from the system.
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string handle_bridge_message(const CommandTable& table, std::string_view text) {
  try {
    auto parsed = parse_bridge_message(text);
    if (auto* err = std::get_if<std::string>(&parsed)) return encode_outcome(Outcome::failure(*err));
    const auto& call = std::get<BridgeCall>(parsed);
    // For an asynchronous command this blocks until its reply arrives.
    return encode_outcome(table.dispatch(call.command, call.args));
  } catch (const std::exception& e) {
    // Only running out of memory gets here; the program keeps answering.
    return encode_outcome(Outcome::failure(std::string("bridge: ") + e.what()));
  }
}

void handle_bridge_message_async(const CommandTable& table, std::string_view text,
                                 std::function<void(std::string)> answer) {
  auto parsed = parse_bridge_message(text);
  // Refused messages are answered at once, on the calling thread.
  if (auto* err = std::get_if<std::string>(&parsed)) return answer(encode_outcome(Outcome::failure(*err)));
  const auto& call = std::get<BridgeCall>(parsed);
  // answer moves into the reply, so each outcome is encoded whenever and on whichever thread it
  // arrives.
  table.dispatch_async(call.command, call.args, [answer = std::move(answer)](Outcome o) { answer(encode_outcome(o)); });
}

}  // namespace tavelon
