// Command-line options and the environment variables that stand in for them.
#pragma once

#include <string>

namespace tavelon {

struct Options {
  std::string profile_dir;  // --profile DIR or TAVELON_PROFILE; default: XDG data folder/tavelon
  bool automation = false;  // --automation: started by WebKitWebDriver
  std::string start_path = "/index.html";  // --page PATH, for tests of single pages
};

Options parse_options(int argc, char** argv);

}  // namespace tavelon
