// The table of host commands the pages call through the invoke bridge.
// A command is a plain function of one JSON object of named arguments that answers
// either a JSON result or an error text. The table checks names and JSON types of the
// arguments before a command runs, so commands can read their arguments unchecked.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavelon {

using Json = nlohmann::json;

// What a command answers: a result, or an error text (a code word such as
// "line_not_open", or a code word, ": " and a description).
struct Outcome {
  bool ok = true;
  Json value;
  std::string error;

  static Outcome success(Json v = nullptr) { return {true, std::move(v), {}}; }
  static Outcome failure(std::string e) { return {false, nullptr, std::move(e)}; }
};

enum class ArgType { Text, Number, Boolean, Array, Object, ByteArray };

struct ArgSpec {
  std::string name;
  ArgType type;
};

using CommandFn = std::function<Outcome(const Json& args)>;

// Long-running commands answer later, through `reply`, called exactly once and possibly
// from another thread; the window keeps working meanwhile.
using Reply = std::function<void(Outcome)>;
using AsyncCommandFn = std::function<void(const Json& args, Reply reply)>;

struct Command {
  std::vector<ArgSpec> args;
  CommandFn run;
  AsyncCommandFn run_async;  // set instead of `run` for commands that answer later
};

class CommandTable {
 public:
  void add(const std::string& name, std::vector<ArgSpec> args, CommandFn run);
  bool has(const std::string& name) const;
  // Checks the command name and every declared argument, then runs the command.
  // Never throws: a command that throws is reported as an error text.
  // An asynchronous command is waited for here; use `dispatch_async` on the main thread.
  Outcome dispatch(const std::string& name, const Json& args) const;

  void add_async(const std::string& name, std::vector<ArgSpec> args, AsyncCommandFn run);
  // Like `dispatch`, but answers through `reply`: at once for plain commands and for
  // refused calls, later for asynchronous ones.
  void dispatch_async(const std::string& name, const Json& args, Reply reply) const;

 private:
  // The command, or the error text of a call that must not run.
  const Command* check(const std::string& name, const Json& args, std::string& error) const;
  std::map<std::string, Command> commands_;
};

// Name of a JSON type as used in error texts ("text", "number", ...).
const char* arg_type_name(ArgType t);

}  // namespace tavelon
