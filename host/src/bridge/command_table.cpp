/*
 * Holds named host commands with their declared arguments. check refuses unknown names and missing
 * or mistyped declared arguments, then dispatch runs a plain command, or waits on a promise for an
 * asynchronous one. dispatch_async runs asynchronous commands with the caller's reply and answers
 * other calls at once. Exceptions from a command become failure outcomes in both paths.
 */
#include "bridge/command_table.h"

#include <exception>
#include <future>

namespace tavelon {

// "value" is only reached for an enum value outside the listed cases.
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

// Only declared arguments are checked; extra keys in the object pass through unchecked.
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
        // Floats such as 1.5 are refused, as are 256 and -1; [0, 255] passes.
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
  // Registering a name again replaces the earlier command, whether it was plain or asynchronous.
  commands_[name] = Command{std::move(args), std::move(run), nullptr};
}

bool CommandTable::has(const std::string& name) const { return commands_.count(name) > 0; }

const Command* CommandTable::check(const std::string& name, const Json& args, std::string& error) const {
  const auto it = commands_.find(name);
  if (it == commands_.end()) {
    error = "unknown command: " + name;
    return nullptr;
  }
  const Command& cmd = it->second;
  // A command with no declared arguments accepts any JSON here, even a non-object; it then runs
  // with an empty object.
  if (!cmd.args.empty() && !args.is_object()) {
    error = "command " + name + ": arguments must be a JSON object";
    return nullptr;
  }
  for (const ArgSpec& spec : cmd.args) {
    const auto found = args.find(spec.name);
    if (found == args.end()) {
      error = "command " + name + ": missing argument `" + spec.name + "`";
      return nullptr;
    }
    if (!matches(*found, spec.type)) {
      error = "command " + name + ": argument `" + spec.name + "` must be " + arg_type_name(spec.type);
      return nullptr;
    }
  }
  return &cmd;
}

Outcome CommandTable::dispatch(const std::string& name, const Json& args) const {
  // The promise lives in this frame, so the thread blocks on the future until the command's reply
  // has fired, possibly from another thread.
  if (commands_.count(name) && commands_.at(name).run_async) {
    std::promise<Outcome> answer;
    auto done = answer.get_future();
    // Refused calls are answered inside dispatch_async, so the future is always completed for
    // them.
    dispatch_async(name, args, [&answer](Outcome o) { answer.set_value(std::move(o)); });
    return done.get();
  }
  std::string error;
  const Command* cmd = check(name, args, error);
  if (!cmd) return Outcome::failure(error);
  try {
    // Non-object arguments can only reach here for commands without declared arguments, and are
    // replaced by an empty object.
    return cmd->run(args.is_object() ? args : Json::object());
  } catch (const std::exception& e) {
    return Outcome::failure(std::string("command ") + name + ": " + e.what());
  } catch (...) {
    return Outcome::failure("command " + name + ": internal error");
  }
}

void CommandTable::add_async(const std::string& name, std::vector<ArgSpec> args, AsyncCommandFn run) {
  commands_[name] = Command{std::move(args), nullptr, std::move(run)};
}

void CommandTable::dispatch_async(const std::string& name, const Json& args, Reply reply) const {
  std::string error;
  const Command* cmd = check(name, args, error);
  if (!cmd) return reply(Outcome::failure(error));
  // A plain command runs through dispatch, which checks it again and answers before dispatch_async
  // returns.
  if (!cmd->run_async) return reply(dispatch(name, args));
  // A command that throws before it handed `reply` on has not answered yet.
  try {
    cmd->run_async(args.is_object() ? args : Json::object(), reply);
  } catch (const std::exception& e) {
    reply(Outcome::failure(std::string("command ") + name + ": " + e.what()));
  } catch (...) {
    reply(Outcome::failure("command " + name + ": internal error"));
  }
}

}  // namespace tavelon
