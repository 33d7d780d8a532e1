/*
 * Sends each page download to the user's download folder, and answers the pages' question of where
 * that folder is. watch_downloads hooks the context's download-started signal. Each new download
 * without kClaimedDownloadKey then gets a decide-destination handler, which picks a cleaned,
 * unused path in download_dir.
 */
#include "app/downloads.h"

#include <cstdio>
#include <string>

namespace tavelon {

std::string download_dir() {
  const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // A null or empty special folder falls back to Downloads under the home folder, as in
  // $HOME/Downloads.
  if (dir && *dir) return dir;
  gchar* fallback = g_build_filename(g_get_home_dir(), "Downloads", nullptr);
  std::string out = fallback;
  g_free(fallback);
  return out;
}

namespace {

gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer) {
  const std::string dir = download_dir();
  g_mkdir_with_parents(dir.c_str(), 0755);
  // A null suggestion becomes an empty name before safe_file_name cleans it and unused_path places
  // it in the folder.
  const std::string path = unused_path(dir, safe_file_name(suggested ? suggested : ""));
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri) {
    webkit_download_set_destination(download, uri);
    std::fprintf(stderr, "tavelon: download to %s\n", path.c_str());
  }
  g_free(uri);
  // Returning TRUE stops other decide-destination handlers from running for this download.
  return TRUE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  // Claimed downloads keep whatever handling their owner set up.
  if (g_object_get_data(G_OBJECT(download), kClaimedDownloadKey)) return;
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
}

}  // namespace

void watch_downloads(WebKitWebContext* context, GtkWindow*) {
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

void register_download_commands(CommandTable& table) {
  table.add("download_dir", {}, [](const Json&) { return Outcome::success(Json{{"path", download_dir()}}); });
}

}  // namespace tavelon
