/*
 * Runs the `batch` subcommand with no visible window. It checks the arguments, reads the template
 * and resolves the output folder before any display is opened, and starts a virtual display only
 * when none is available. It then loads the program's pages in an offscreen window, with a command
 * table that adds the batch commands. The pages fetch the job with batch_cli_job, report through
 * batch_cli_line and end the GTK loop with batch_cli_done. A five-second timer also ends the loop
 * when no batch command has arrived for kSilenceLimitUs. BatchRun is the state those handlers and
 * the timer share, and it lives on run_batch_cli's stack until gtk_main returns.
 */
#include "app/batch_cli.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/render_mode.h"
#include "app/shell_commands.h"
#include "app/thai_locale.h"
#include "app/virtual_display.h"
#include "app/webview.h"
#include "bridge/command_table.h"
#include "commands/host_commands.h"

namespace tavelon {

namespace {

constexpr const char* kUsage =
    "usage: tavelon batch --template FILE.lottotpl (--lottery NAME ... | --saved-list) --out DIR [--profile DIR]\n";
// Larger files are not templates a seller makes; the pages would hold them whole.
constexpr std::uintmax_t kMaxTemplateBytes = 64u << 20;
// The pages report after every sheet; this long without a word means they stopped.
constexpr gint64 kSilenceLimitUs = 180 * G_USEC_PER_SEC;

// Filled by parse_batch_args; a valid set names either lotteries or saved_list, never both and
// never neither.
struct BatchArgs {
  std::string template_path;
  std::vector<std::string> lotteries;
  bool saved_list = false;
  std::string out_dir;
};

// exit_code starts at 3, so a loop ended other than by batch_cli_done reports that the pages
// stopped; last_word is the monotonic time, in microseconds, of the last job or line call.
struct BatchRun {
  Json job;
  int exit_code = 3;
  gint64 last_word = 0;
};

// Scans from index 2, because argv[1] is "batch". A repeated --template or --out keeps the last
// value, while each --lottery adds one name.
bool parse_batch_args(int argc, char** argv, BatchArgs& args, std::string& error) {
  // Takes "--out=/tmp" or "--out /tmp", giving "/tmp" either way; the second form also advances i
  // past the value. "--outx" matches neither form, and a flag given last with no value yields
  // nullptr and is reported as unknown.
  auto value = [&](int& i, const char* flag) -> const char* {
    const size_t n = std::strlen(flag);
    if (std::strncmp(argv[i], flag, n) == 0 && argv[i][n] == '=') return argv[i] + n + 1;
    if (std::strcmp(argv[i], flag) == 0 && i + 1 < argc) return argv[++i];
    return nullptr;
  };
  for (int i = 2; i < argc; ++i) {
    if (const char* v = value(i, "--template")) {
      args.template_path = v;
    } else if (const char* v = value(i, "--lottery")) {
      args.lotteries.emplace_back(v);
    } else if (const char* v = value(i, "--out")) {
      args.out_dir = v;
    } else if (std::strcmp(argv[i], "--saved-list") == 0) {
      args.saved_list = true;
    } else if (value(i, "--profile")) {
      // read by the program's own options
    } else {
      error = std::string("unknown argument ") + argv[i];
      return false;
    }
  }
  if (args.template_path.empty()) error = "--template FILE is missing";
  else if (args.lotteries.empty() == !args.saved_list) error = "give --lottery NAME (one or more) or --saved-list";
  else if (args.out_dir.empty()) error = "--out DIR is missing";
  return error.empty();
}

bool read_template(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  // When the status check itself fails, ec is set and the result is false, so the path is refused
  // here.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "cannot read the template " + path + ": " + (std::filesystem::exists(path, ec) ? "not a file" : "no such file");
    return false;
  }
  if (std::filesystem::file_size(path, ec) > kMaxTemplateBytes) {
    error = "the template " + path + " is too large to be a template file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the template " + path + ": " + std::strerror(errno);
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// Rewrites dir in place as an absolute, normalized path, so the pages get a path that does not
// depend on the working directory. For example, "out/../sheets" run from /home/u becomes
// "/home/u/sheets". Write and search permission are both needed to make the dated folder inside
// it.
bool check_out_dir(std::string& dir, std::string& error) {
  std::error_code ec;
  const auto full = std::filesystem::absolute(dir, ec);
  if (ec || !std::filesystem::is_directory(full, ec)) {
    error = "the output folder " + dir + " does not exist";
    return false;
  }
  if (::access(full.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write into the output folder " + dir + ": " + std::strerror(errno);
    return false;
  }
  dir = full.lexically_normal().string();
  return true;
}

// The handlers capture run by reference; run outlives every call, because the pages can reach the
// table only while gtk_main runs inside run_batch_cli.
void register_batch_cli_commands(CommandTable& table, BatchRun& run) {
  // Milestones of the window are not news to a batch run (cron mails whatever it prints).
  table.add("page_ready", {{"what", ArgType::Text}}, [](const Json&) { return Outcome::success(); });
  table.add("batch_cli_job", {}, [&run](const Json&) {
    run.last_word = g_get_monotonic_time();
    return Outcome::success(run.job);
  });
  table.add("batch_cli_line", {{"text", ArgType::Text}}, [&run](const Json& a) {
    run.last_word = g_get_monotonic_time();
    // An "error" field is optional. Only a true boolean sends the line to stderr with the prefix;
    // anything else prints the plain text to stdout.
    const bool error = a.contains("error") && a["error"].is_boolean() && a["error"].get<bool>();
    std::FILE* to = error ? stderr : stdout;
    std::fprintf(to, "%s%s\n", error ? "tavelon batch: " : "", a["text"].get<std::string>().c_str());
    std::fflush(to);
    return Outcome::success();
  });
  table.add("batch_cli_done", {{"code", ArgType::Number}}, [&run](const Json& a) {
    run.exit_code = a["code"].get<int>();
    // Quitting from an idle callback lets this command's answer return to the pages before the
    // loop stops.
    g_idle_add([](gpointer) -> gboolean {
      gtk_main_quit();
      return G_SOURCE_REMOVE;
    }, nullptr);
    return Outcome::success();
  });
}

// Exit code 2 means the job never started; the usage text is added only for argument errors.
int refuse(const std::string& error, bool usage = false) {
  std::fprintf(stderr, "tavelon batch: %s\n%s", error.c_str(), usage ? kUsage : "");
  return 2;
}

}  // namespace

bool is_batch_command(int argc, char** argv) { return argc > 1 && std::strcmp(argv[1], "batch") == 0; }

int run_batch_cli(int argc, char** argv) {
  use_thai_locale();
  BatchArgs args;
  std::string error, text;
  if (!parse_batch_args(argc, argv, args, error)) return refuse(error, true);
  if (!read_template(args.template_path, text, error)) return refuse(error);
  if (!check_out_dir(args.out_dir, error)) return refuse(error);

  VirtualDisplay display;
  // An existing display is used as it is; the virtual display starts only without one, and a
  // failure to start it is exit code 2.
  if (!has_display() && !display.start(error)) return refuse(error);

  Options options = parse_options(argc, argv);
  // Automation is turned off, and the start path carries the batch-cli query for the pages.
  options.automation = false;
  options.start_path = "/index.html?batch-cli";
  choose_render_mode();
  const AppConfig config = build_config_on_big_stack(options);
  // Restricting GDK to X11 takes effect only when set before gtk_init_check opens the display.
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(&argc, &argv)) return refuse("cannot open the display");
  g_set_prgname("tavelon");

  BatchRun run;
  run.job = Json{{"template", text},
                 {"templatePath", args.template_path},
                 {"lotteries", args.lotteries},
                 {"savedList", args.saved_list},
                 {"out", args.out_dir}};
  // The silence clock starts here, giving the pages the full limit to make their first call.
  run.last_word = g_get_monotonic_time();

  // A window that is drawn but never shown: the pages render as they do on screen.
  GtkWidget* window = gtk_offscreen_window_new();
  gtk_window_set_default_size(GTK_WINDOW(window), kWindowWidth, kWindowHeight);
  CommandTable table;
  register_shell_commands(table, config, GTK_WINDOW(window));
  register_host_commands(table);
  register_batch_cli_commands(table, run);
  WebKitWebView* view = create_main_web_view(config, table, GTK_WINDOW(window));
  if (!view) return refuse("cannot create the web view");
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);

  // Checked every five seconds, so with a 180-second limit the run ends between 180 and 185
  // seconds after the last word; page_ready calls do not reset the clock.
  g_timeout_add_seconds(5, [](gpointer data) -> gboolean {
    auto* r = static_cast<BatchRun*>(data);
    if (g_get_monotonic_time() - r->last_word < kSilenceLimitUs) return G_SOURCE_CONTINUE;
    std::fprintf(stderr, "tavelon batch: the pages stopped answering\n");
    r->exit_code = 3;
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }, &run);
  gtk_main();
  // Either the code sent with batch_cli_done or the 3 set by the silence timer.
  return run.exit_code;
}

}  // namespace tavelon
