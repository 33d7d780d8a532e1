// Command-line options and the environment variables that stand in for them.
#pragma once

#include <string>

namespace tavelon {

struct Options {
  std::string profile_dir;  // --profile DIR or TAVELON_PROFILE; default: XDG data folder/tavelon
  bool automation = false;  // --automation: started by WebKitWebDriver
  std::string start_path = "/index.html";  // --page PATH, for tests of single pages
  bool devtools = false;    // --devtools or TAVELON_DEVTOOLS=1: the web inspector
  bool show_version = false;  // --version: print the name and version, then end
  // TAVELON_CSP=report-only: the pages' Content-Security-Policy is reported, not
  // enforced. For trying a page change against the policy, and for tests that show
  // the bridge holds on its own.
  bool policy_report_only = false;
};

Options parse_options(int argc, char** argv);

}  // namespace tavelon
