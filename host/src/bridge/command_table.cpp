#include "bridge/command_table.h"

#include <exception>

namespace tavelon {

const char* arg_type_name(ArgType t) {
  switch (t) {
    case ArgType::Text: return "text";
    case ArgType::Number: return "number";
    case ArgType::Boolean: return "boolean";
    case ArgType::Array: return "array";
    case ArgType::Object: return "object";
    case ArgType::ByteArray: return "array of integers 0 to 255";
  }
  return "value";
}

namespace {

bool matches(const Json& v, ArgType t) {
  switch (t) {
    case ArgType::Text: return v.is_string();
    case ArgType::Number: return v.is_number();
    case ArgType::Boolean: return v.is_boolean();
    case ArgType::Array: return v.is_array();
    case ArgType::Object: return v.is_object();
    case ArgType::ByteArray:
      if (!v.is_array()) return false;
      for (const auto& b : v) {
        if (!b.is_number_integer() && !b.is_number_unsigned()) return false;
        const auto n = b.get<long long>();
        if (n < 0 || n > 255) return false;
      }
      return true;
  }
  return false;
}

}  // namespace

void CommandTable::add(const std::string& name, std::vector<ArgSpec> args, CommandFn run) {
  commands_[name] = Command{std::move(args), std::move(run)};
}

bool CommandTable::has(const std::string& name) const { return commands_.count(name) > 0; }

Outcome CommandTable::dispatch(const std::string& name, const Json& args) const {
  const auto it = commands_.find(name);
  if (it == commands_.end()) return Outcome::failure("unknown command: " + name);
  const Command& cmd = it->second;
  if (!cmd.args.empty() && !args.is_object())
    return Outcome::failure("command " + name + ": arguments must be a JSON object");
  for (const ArgSpec& spec : cmd.args) {
    const auto found = args.find(spec.name);
    if (found == args.end())
      return Outcome::failure("command " + name + ": missing argument `" + spec.name + "`");
    if (!matches(*found, spec.type))
      return Outcome::failure("command " + name + ": argument `" + spec.name + "` must be " +
                              arg_type_name(spec.type));
  }
  try {
    return cmd.run(args.is_object() ? args : Json::object());
  } catch (const std::exception& e) {
    return Outcome::failure(std::string("command ") + name + ": " + e.what());
  } catch (...) {
    return Outcome::failure("command " + name + ": internal error");
  }
}

}  // namespace tavelon
