#include "app/shell_commands.h"

#include <cstdio>

namespace tavelon {

namespace {

Json pick_folder(GtkWindow* parent, const std::string& title) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "เลือก", "ยกเลิก");
  // Left alone the chooser opens on "Recent", where a folder path typed into the location
  // field cannot be chosen and "เลือก" stays disabled; start in the home folder instead.
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), g_get_home_dir());
  Json picked = nullptr;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
    if (path) picked = path;
    g_free(path);
  }
  g_object_unref(chooser);
  return picked;
}

}  // namespace

void register_shell_commands(CommandTable& table, const AppConfig& config, GtkWindow* window) {
  table.add("app_info", {}, [config](const Json&) {
    return Outcome::success(Json{{"user", config.user},
                                 {"machineId", config.device},
                                 {"cloudUrl", config.cloud_url},
                                 {"slipUrl", config.slip_url},
                                 {"version", TAVELON_VERSION}});
  });
  // The pages report milestones (the designer drawn); start scripts and benchmarks wait for them.
  table.add("page_ready", {{"what", ArgType::Text}}, [](const Json& a) {
    std::fprintf(stderr, "tavelon: %s drawn\n", a["what"].get<std::string>().c_str());
    std::fflush(stderr);
    return Outcome::success();
  });
  table.add("pick_folder", {{"title", ArgType::Text}}, [window](const Json& a) {
    return Outcome::success(pick_folder(window, a["title"].get<std::string>()));
  });
}

}  // namespace tavelon
