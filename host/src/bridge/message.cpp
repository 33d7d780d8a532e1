#include "bridge/message.h"

namespace tavelon {

std::variant<BridgeCall, std::string> parse_bridge_message(std::string_view text) {
  Json msg = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (msg.is_discarded() || !msg.is_object()) return std::string("bridge: malformed message");
  const auto cmd = msg.find("cmd");
  if (cmd == msg.end() || !cmd->is_string()) return std::string("bridge: message without a command name");
  BridgeCall call{cmd->get<std::string>(), Json::object()};
  const auto args = msg.find("args");
  if (args != msg.end() && !args->is_null()) call.args = *args;
  return call;
}

std::string encode_outcome(const Outcome& outcome) {
  Json out = outcome.ok ? Json{{"ok", true}, {"value", outcome.value}} : Json{{"ok", false}, {"error", outcome.error}};
  // Replacement instead of an exception for invalid UTF-8 in texts from the system.
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string handle_bridge_message(const CommandTable& table, std::string_view text) {
  auto parsed = parse_bridge_message(text);
  if (auto* err = std::get_if<std::string>(&parsed)) return encode_outcome(Outcome::failure(*err));
  const auto& call = std::get<BridgeCall>(parsed);
  return encode_outcome(table.dispatch(call.command, call.args));
}

void handle_bridge_message_async(const CommandTable& table, std::string_view text,
                                 std::function<void(std::string)> answer) {
  auto parsed = parse_bridge_message(text);
  if (auto* err = std::get_if<std::string>(&parsed)) return answer(encode_outcome(Outcome::failure(*err)));
  const auto& call = std::get<BridgeCall>(parsed);
  table.dispatch_async(call.command, call.args, [answer = std::move(answer)](Outcome o) { answer(encode_outcome(o)); });
}

}  // namespace tavelon
