/*
 * Sends a right-clicked chat picture to the program's pages as a host event. The context-menu
 * handler gives each menu its own SlipCheck. When the item is activated, a data: address is
 * decoded directly, while an http, https or blob address starts a download after a pending
 * SlipCheck is stored on the web view. on_download_started, connected on the web context, claims
 * only the download whose request address matches that pending check. It moves what it needs into
 * a SlipFetch owned by the download and connects the download's signals. The picture lands in a
 * private temporary file, is read and checked when the download finishes, and the file is then
 * removed.
 */
#include "app/child_slip_check.h"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/downloads.h"
#include "commands/slip_picture.h"

namespace tavelon {

namespace {

constexpr const char* kMenuText = "ตรวจสลิปนี้";
// Set on a web view while it fetches a picture for the slip panel: the address asked for.
constexpr const char* kPendingKey = "tavelon-slip-fetch";
// This is the same key the ordinary download handling checks, so a download that carries it is
// left to this file.
constexpr const char* kClaimedKey = kClaimedDownloadKey;

// Used three ways: one base per view with an empty address, one copy per menu with the image
// address, and one pending copy attached to the web view while the download is awaited.
struct SlipCheck {
  WebKitWebView* web;
  HostEvents* events;
  std::string cache_dir;
  std::string address;
};

// path stays empty until a destination is chosen; failed stops on_finished from reporting a second
// time after on_failed has already pushed the failure.
struct SlipFetch {
  HostEvents* events;
  std::string cache_dir;
  std::string path;
  bool failed = false;
};

void tell(HostEvents& events, const SlipPicture& picture) {
  if (picture.ok())
    events.push(Json{{"type", "slip_image"}, {"image", picture.address}});
  else
    events.push(Json{{"type", "slip_image_failed"}, {"error", picture.error}});
}

// The file from mkstemp has mode 0600 in a 0700 folder and has a unique name; it is closed at once
// and the download overwrites it, which is why overwrite is allowed. Returning TRUE keeps later
// handlers from choosing a destination.
gboolean on_decide_destination(WebKitDownload* download, const gchar*, gpointer data) {
  auto* fetch = static_cast<SlipFetch*>(data);
  g_mkdir_with_parents(fetch->cache_dir.c_str(), 0700);
  std::string path = fetch->cache_dir + "/slip-XXXXXX";
  const int fd = g_mkstemp_full(path.data(), O_RDWR, 0600);
  if (fd < 0) {
    webkit_download_cancel(download);
    return TRUE;
  }
  close(fd);
  fetch->path = path;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  webkit_download_set_allow_overwrite(download, TRUE);
  if (uri) webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

void on_received(WebKitDownload* download, guint64, gpointer) {
  // Cancels as soon as the running total passes the limit, so an oversized picture never fully
  // lands in the cache.
  if (webkit_download_get_received_data_length(download) > kMaxSlipPictureBytes) webkit_download_cancel(download);
}

void on_failed(WebKitDownload*, GError* error, gpointer data) {
  auto* fetch = static_cast<SlipFetch*>(data);
  fetch->failed = true;
  std::fprintf(stderr, "tavelon: slip picture fetch failed: %s\n", error && error->message ? error->message : "unknown");
  fetch->events->push(Json{{"type", "slip_image_failed"}, {"error", "ดึงรูปจากแชทไม่สำเร็จ"}});
}

// Runs after a failure too. It reads and reports only when the download did not fail, and it
// always removes the temporary file.
void on_finished(WebKitDownload* download, gpointer data) {
  auto* fetch = static_cast<SlipFetch*>(data);
  if (!fetch->failed) {
    gchar* contents = nullptr;
    gsize size = 0;
    std::vector<std::uint8_t> bytes;
    if (!fetch->path.empty() && g_file_get_contents(fetch->path.c_str(), &contents, &size, nullptr))
      bytes.assign(contents, contents + size);
    g_free(contents);
    tell(*fetch->events, slip_picture_from_bytes(bytes));
  }
  if (!fetch->path.empty()) g_unlink(fetch->path.c_str());
  // Clearing the key runs its destroy function, which deletes fetch, so fetch must not be used
  // after this line.
  g_object_set_data(G_OBJECT(download), kClaimedKey, nullptr);
}

// Claims only a download whose web view has a pending check with exactly this request address; any
// other download is left for the ordinary handling.
void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  WebKitWebView* web = webkit_download_get_web_view(download);
  auto* check = web ? static_cast<SlipCheck*>(g_object_get_data(G_OBJECT(web), kPendingKey)) : nullptr;
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  if (!check || !uri || check->address != uri) return;
  // The fields are copied out first, because clearing the pending key on the next line deletes
  // check.
  auto* fetch = new SlipFetch{check->events, check->cache_dir, {}};
  g_object_set_data(G_OBJECT(web), kPendingKey, nullptr);  // frees `check`
  // The download owns the fetch from here; it is freed with the download.
  g_object_set_data_full(G_OBJECT(download), kClaimedKey, fetch, [](gpointer p) { delete static_cast<SlipFetch*>(p); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), fetch);
  g_signal_connect(download, "received-data", G_CALLBACK(on_received), fetch);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), fetch);
  g_signal_connect(download, "finished", G_CALLBACK(on_finished), fetch);
}

// A data: address is decoded in the process with no download. Any scheme other than http, https or
// blob is reported as a failure.
void on_check_activated(GSimpleAction*, GVariant*, gpointer data) {
  auto* check = static_cast<SlipCheck*>(data);
  const std::string& address = check->address;
  if (address.rfind("data:", 0) == 0) {
    tell(*check->events, slip_picture_from_data_address(address));
    return;
  }
  if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0 && address.rfind("blob:", 0) != 0) {
    check->events->push(Json{{"type", "slip_image_failed"}, {"error", "ดึงรูปจากแชทไม่สำเร็จ"}});
    return;
  }
  // A copy outlives the menu: the download may start after the menu is gone.
  auto* pending = new SlipCheck(*check);
  // Replacing the data frees any earlier pending check, so only the latest click can claim a
  // download.
  g_object_set_data_full(G_OBJECT(check->web), kPendingKey, pending, [](gpointer p) { delete static_cast<SlipCheck*>(p); });
  WebKitDownload* download = webkit_web_view_download_uri(check->web, address.c_str());
  // Drops the reference this call returns; the download itself carries on.
  if (download) g_object_unref(download);
}

// Acts only on image hits with a non-empty address. It returns FALSE so that the menu is still
// shown, and check is deleted when the action's closure goes away.
gboolean on_context_menu(WebKitWebView* web, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit, gpointer data) {
  if (!hit || !webkit_hit_test_result_context_is_image(hit)) return FALSE;
  const char* image = webkit_hit_test_result_get_image_uri(hit);
  if (!image || !*image) return FALSE;
  auto* base = static_cast<SlipCheck*>(data);
  GSimpleAction* action = g_simple_action_new("tavelon-check-slip", nullptr);
  auto* check = new SlipCheck{web, base->events, base->cache_dir, image};
  g_signal_connect_data(action, "activate", G_CALLBACK(on_check_activated), check,
                        [](gpointer p, GClosure*) { delete static_cast<SlipCheck*>(p); }, G_CONNECT_DEFAULT);
  webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
  webkit_context_menu_append(menu, webkit_context_menu_item_new_from_gaction(G_ACTION(action), kMenuText, nullptr));
  // The menu item holds the action, so this function's own reference is dropped.
  g_object_unref(action);
  return FALSE;
}

}  // namespace

void offer_slip_check(WebKitWebView* web, HostEvents& events, const std::string& cache_dir) {
  // base lives as long as the signal connection and is deleted with it.
  auto* base = new SlipCheck{web, &events, cache_dir, {}};
  g_signal_connect_data(web, "context-menu", G_CALLBACK(on_context_menu), base,
                        [](gpointer p, GClosure*) { delete static_cast<SlipCheck*>(p); }, G_CONNECT_DEFAULT);
}

void claim_slip_downloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace tavelon
