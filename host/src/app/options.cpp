/*
 * Builds Options from environment variables first and command-line arguments second, so --profile
 * replaces TAVELON_PROFILE. It then fills in a default profile folder and makes the start path
 * absolute.
 */
#include "app/options.h"

#include <glib.h>

#include <cstdlib>
#include <cstring>

namespace tavelon {

Options parse_options(int argc, char** argv) {
  Options o;
  if (const char* env = std::getenv("TAVELON_PROFILE"); env && *env) o.profile_dir = env;
  if (const char* env = std::getenv("TAVELON_DEVTOOLS"); env && std::strcmp(env, "1") == 0) o.devtools = true;
  if (const char* env = std::getenv("TAVELON_CSP"); env && std::strcmp(env, "report-only") == 0) o.policy_report_only = true;
  // Unknown arguments are ignored, and a later --profile or --page replaces an earlier one.
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--automation") == 0) {
      o.automation = true;
    } else if (std::strcmp(a, "--devtools") == 0) {
      o.devtools = true;
    } else if (std::strcmp(a, "--version") == 0) {
      o.show_version = true;
    } else if (std::strcmp(a, "--profile") == 0 && i + 1 < argc) {
      o.profile_dir = argv[++i];
    } else if (std::strncmp(a, "--profile=", 10) == 0) {
      o.profile_dir = a + 10;
    } else if (std::strcmp(a, "--page") == 0 && i + 1 < argc) {
      o.start_path = argv[++i];
    }
  }
  if (o.profile_dir.empty()) {
    // With neither source set, a user data folder of ~/.local/share gives ~/.local/share/tavelon.
    gchar* dir = g_build_filename(g_get_user_data_dir(), "tavelon", nullptr);
    o.profile_dir = dir;
    g_free(dir);
  }
  // An empty path becomes "/" and "index.html" becomes "/index.html". A path already starting with
  // "/" is kept as it is.
  if (o.start_path.empty() || o.start_path.front() != '/') o.start_path.insert(0, "/");
  return o;
}

}  // namespace tavelon
