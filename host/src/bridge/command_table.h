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

struct Command {
  std::vector<ArgSpec> args;
  CommandFn run;
};

class CommandTable {
 public:
  void add(const std::string& name, std::vector<ArgSpec> args, CommandFn run);
  bool has(const std::string& name) const;
  // Checks the command name and every declared argument, then runs the command.
  // Never throws: a command that throws is reported as an error text.
  Outcome dispatch(const std::string& name, const Json& args) const;

 private:
  std::map<std::string, Command> commands_;
};

// Name of a JSON type as used in error texts ("text", "number", ...).
const char* arg_type_name(ArgType t);

}  // namespace tavelon
