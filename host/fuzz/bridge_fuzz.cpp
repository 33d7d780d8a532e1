// libFuzzer target: one bridge message, parsed and dispatched through the real
// command table over the recording stand-in desktop. `save_png` is swapped for a
// stand-in that checks its arguments like the real one but writes nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bridge/message.h"
#include "commands/file_commands.h"
#include "commands/host_commands.h"
#include "../tests/fakes/fake_desktop.h"

using namespace tavelon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fakes::FakeDesktop desktop;
  fakes::FakeWindow line;
  line.id = 1;
  desktop.windows = {line};
  desktop.programs = {{100, "/opt/line/line.exe"}};
  Platform platform = desktop.platform();
  CommandTable table;
  register_host_commands(table, platform);
  table.add("save_png", {{"dir", ArgType::Text}, {"name", ArgType::Text}, {"bytes", ArgType::ByteArray}},
            [](const Json& a) {
              if (auto fault = file_name_fault(a.at("name").get<std::string>())) return Outcome::failure(*fault);
              return Outcome::success(a.at("bytes").size());
            });
  const std::string answer = handle_bridge_message(table, std::string_view(reinterpret_cast<const char*>(data), size));
  // Every answer is one JSON object with "ok".
  if (!Json::parse(answer).contains("ok")) __builtin_trap();
  return 0;
}
