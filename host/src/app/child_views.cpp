/*
 * Keeps the chat services' web views inside a GtkOverlay; the overlay places each view through the
 * get-child-position callback, which reads the View's rect. The shared web context is created on
 * the first create. It has its own data and cache folders under the profile's "outside" folder,
 * cookies kept on disk, the chosen proxy, Thai-first languages and the download handlers. Each
 * view decides navigation through decide_child_navigation, makes no new windows and has every
 * permission request denied. A load failure or an ended web process sends at most one child_error
 * event per view. watch_window_events separately turns configure events of the main window into
 * resize and move events.
 */
#include "app/child_views.h"

#include <glib/gstdio.h>

#include <climits>
#include <cstdio>

#include "app/child_slip_check.h"
#include "app/downloads.h"
#include "app/webview.h"
#include "commands/child_view_rules.h"
#include "platform/platform.h"

namespace tavelon {

namespace {

std::string join_path(const std::string& dir, const char* name) {
  gchar* p = g_build_filename(dir.c_str(), name, nullptr);
  std::string out = p;
  g_free(p);
  return out;
}

// Widgets without the child-view data, such as the main view, get the overlay's default placement
// because FALSE is returned.
gboolean on_child_position(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer) {
  auto* view = static_cast<GtkChildViews::View*>(g_object_get_data(G_OBJECT(widget), "tavelon-child-view"));
  if (!view) return FALSE;
  allocation->x = view->rect.x;
  allocation->y = view->rect.y;
  allocation->width = view->rect.width;
  allocation->height = view->rect.height;
  return TRUE;
}

// Only navigations and new-window requests are decided here. All three outcomes settle the
// decision, so TRUE is returned to stop the default handling.
gboolean on_child_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;  // responses: downloads and pages alike are the web view's own business
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string uri = raw ? raw : "";
  const auto kind = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ? ChildNavigationKind::NewWindow
                                                                          : ChildNavigationKind::Navigate;
  switch (decide_child_navigation(kind, webkit_navigation_action_is_user_gesture(action), uri)) {
    case ChildNavigation::Allow:
      webkit_policy_decision_use(decision);
      break;
    case ChildNavigation::OpenInBrowser:
      webkit_policy_decision_ignore(decision);
      // The navigation is ignored in the view and its address is handed to the desktop's default
      // opener.
      x11_platform().processes.open_with_system(uri);
      break;
    case ChildNavigation::Ignore:
      webkit_policy_decision_ignore(decision);
      break;
  }
  return TRUE;
}

// New windows are decided above; should one still be asked for, none is made.
GtkWidget* on_child_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// Every permission a child page asks for is refused.
gboolean on_child_permission(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}

}  // namespace

// error_told is never cleared, so each view reports at most one error; this function is a friend
// so it can reach the owner's events_.
void tell_child_error(GtkChildViews::View* view, const std::string& error) {
  if (view->error_told) return;
  view->error_told = true;
  view->owner->events_.push(Json{{"type", "child_error"}, {"handle", view->handle}, {"error", error}});
}

namespace {

// This also silences the cancellations that on_child_policy causes when it ignores a navigation.
gboolean on_child_load_failed(WebKitWebView*, WebKitLoadEvent, const gchar* uri, GError* error, gpointer data) {
  // A load the page or our policy stopped is no failure of the service.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
    return FALSE;
  tell_child_error(static_cast<GtkChildViews::View*>(data),
                   std::string("load_failed: ") + (error && error->message ? error->message : "unknown") + " (" +
                       (uri ? uri : "") + ")");
  return FALSE;  // the web view shows its own error page
}

// The reason is sent as its integer value, and the view reloads so the service comes back on its
// own.
void on_child_process_gone(WebKitWebView* web, WebKitWebProcessTerminationReason reason, gpointer data) {
  tell_child_error(static_cast<GtkChildViews::View*>(data), "process_ended: " + std::to_string(static_cast<int>(reason)));
  webkit_web_view_reload(web);
}

// Parked means the rect lies wholly outside the overlay. With an overlay 1000 wide, x -800 and
// width 800 gives a right edge of 0, so the view is parked; x 999 and width 10 still overlaps, so
// it is not.
bool parked(const ChildRect& r, GtkWidget* overlay) {
  GtkAllocation a;
  gtk_widget_get_allocation(overlay, &a);
  return r.x + r.width <= 0 || r.y + r.height <= 0 || r.x >= a.width || r.y >= a.height;
}

}  // namespace

// Only the paths are set here; the web context and its folders wait for the first create.
GtkChildViews::GtkChildViews(const AppConfig& config, GtkWindow* window, GtkOverlay* overlay, HostEvents& events)
    : user_agent_(config.chat_user_agent), window_(window), overlay_(overlay), events_(events) {
  const std::string base = join_path(config.options.profile_dir, "outside");
  data_dir_ = join_path(base, "data");
  cache_dir_ = join_path(base, "cache");
  g_signal_connect(overlay, "get-child-position", G_CALLBACK(on_child_position), nullptr);
}

GtkChildViews::~GtkChildViews() {
  if (context_) g_object_unref(context_);
}

// Made once and reused; the folders must exist before the data manager is given them.
WebKitWebContext* GtkChildViews::context() {
  if (context_) return context_;
  g_mkdir_with_parents(data_dir_.c_str(), 0700);
  g_mkdir_with_parents(cache_dir_.c_str(), 0700);
  // Apart from the program's own profile: the services never share storage, cookies
  // or cache with our origin.
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir_.c_str(), "base-cache-directory", cache_dir_.c_str(), nullptr);
  // Sign-ins live in cookies; kept on disk so that they survive a restart.
  const std::string cookies = join_path(data_dir_, "cookies.sqlite");
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(data), cookies.c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  // The context keeps the manager, so the local reference is released.
  g_object_unref(data);
  // The proxy is applied before any view can load a page.
  apply_proxy();
  const char* languages[] = {"th-TH", "th", "en", nullptr};
  webkit_web_context_set_preferred_languages(context_, languages);
  claim_slip_downloads(context_);  // before the ordinary downloads, which leave claimed ones alone
  watch_downloads(context_, window_);
  return context_;
}

// With no context yet, the value is only stored, and context() applies it later.
void GtkChildViews::set_proxy(const std::string& proxy) {
  proxy_ = proxy;
  if (context_) apply_proxy();
}

void GtkChildViews::apply_proxy() {
  WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(context_);
  if (proxy_.empty()) {
    // Direct means direct: not the desktop's proxy either.
    webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_NO_PROXY, nullptr);
    return;
  }
  // An empty ignore list sends every host through the proxy.
  const char* none[] = {nullptr};
  WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy_.c_str(), none);
  webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
  webkit_network_proxy_settings_free(settings);
}

GtkChildViews::View* GtkChildViews::find(const std::string& handle) {
  for (auto& v : views_)
    if (v->handle == handle) return v.get();
  return nullptr;
}

// A handle already in use is refused. The settings and content manager are released once the view
// holds them.
std::optional<std::string> GtkChildViews::create(const std::string& handle, const std::string& address,
                                                 const ChildRect& rect) {
  if (find(handle)) return "child_view_exists";
  WebKitSettings* settings = settings_for_outside_pages();
  webkit_settings_set_user_agent(settings, user_agent_.c_str());
  WebKitUserContentManager* content = content_manager_without_bridge();
  auto* web = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context(), "user-content-manager", content,
                                           "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_unref(content);
  if (!web) return "child_view_failed";

  auto view = std::make_unique<View>(View{this, handle, web, rect});
  // The pointer stays valid while views_ owns the View; the shown code never removes a view.
  g_object_set_data(G_OBJECT(web), "tavelon-child-view", view.get());
  g_signal_connect(web, "decide-policy", G_CALLBACK(on_child_policy), nullptr);
  g_signal_connect(web, "create", G_CALLBACK(on_child_create), nullptr);
  g_signal_connect(web, "permission-request", G_CALLBACK(on_child_permission), nullptr);
  g_signal_connect(web, "load-failed", G_CALLBACK(on_child_load_failed), view.get());
  g_signal_connect(web, "web-process-terminated", G_CALLBACK(on_child_process_gone), view.get());
  offer_slip_check(web, events_, cache_dir_);
  gtk_overlay_add_overlay(overlay_, GTK_WIDGET(web));
  gtk_widget_show(GTK_WIDGET(web));
  webkit_web_view_load_uri(web, address.c_str());
  views_.push_back(std::move(view));
  return std::nullopt;
}

// Queuing a resize makes the overlay ask get-child-position again, which picks up the new rect.
std::optional<std::string> GtkChildViews::place(const std::string& handle, const ChildRect& rect) {
  View* view = find(handle);
  if (!view) return "no_child_view";
  view->rect = rect;
  GtkWidget* widget = GTK_WIDGET(view->web);
  // A parked view keeps running but must not keep the keyboard.
  if (parked(rect, GTK_WIDGET(overlay_)) && main_view_ && gtk_widget_has_focus(widget)) gtk_widget_grab_focus(main_view_);
  gtk_widget_queue_resize(widget);
  return std::nullopt;
}

std::optional<std::string> GtkChildViews::reload(const std::string& handle) {
  View* view = find(handle);
  if (!view) return "no_child_view";
  webkit_web_view_reload(view->web);
  return std::nullopt;
}

// Gives the last requested rect, not where GTK actually put the view.
std::optional<ChildRect> GtkChildViews::rect_of(const std::string& handle) {
  View* view = find(handle);
  if (!view) return std::nullopt;
  return view->rect;
}

std::vector<ChildViewInfo> GtkChildViews::list() {
  std::vector<ChildViewInfo> out;
  for (const auto& v : views_) {
    // Where the window really put it, once laid out. The overlay gives each child a
    // window of its own, so the child's allocation starts at 0, 0 inside it.
    GtkWidget* widget = GTK_WIDGET(v->web);
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    int x = 0, y = 0;
    // A width above 1 separates a real allocation from the 1-by-1 one that GTK gives before
    // layout; otherwise the requested rect is reported.
    const bool laid_out = gtk_widget_get_realized(widget) && a.width > 1 &&
                          gtk_widget_translate_coordinates(widget, GTK_WIDGET(overlay_), 0, 0, &x, &y);
    const char* uri = webkit_web_view_get_uri(v->web);
    out.push_back({v->handle, uri ? uri : "", laid_out ? ChildRect{x, y, a.width, a.height} : v->rect});
  }
  return out;
}

namespace {

// -1 and INT_MIN mark that no size or position has been seen yet.
struct WindowWatch {
  HostEvents* events;
  int width = -1, height = -1, x = INT_MIN, y = INT_MIN;
};

// The first configure, say 1280x800 at 10,20, is only recorded. A later 1300x800 at the same spot
// pushes window_resized and no window_moved. FALSE leaves the event to other handlers.
gboolean on_configure(GtkWidget* widget, GdkEventConfigure*, gpointer data) {
  auto* w = static_cast<WindowWatch*>(data);
  int width = 0, height = 0, x = 0, y = 0;
  gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
  gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
  if (width != w->width || height != w->height) {
    if (w->width >= 0) w->events->push(Json{{"type", "window_resized"}, {"width", width}, {"height", height}});
    w->width = width;
    w->height = height;
  }
  if (x != w->x || y != w->y) {
    if (w->x != INT_MIN) w->events->push(Json{{"type", "window_moved"}, {"x", x}, {"y", y}});
    w->x = x;
    w->y = y;
  }
  return FALSE;
}

}  // namespace

void watch_window_events(GtkWindow* window, HostEvents& events) {
  // watch is deleted with the signal connection.
  auto* watch = new WindowWatch{&events};
  g_signal_connect_data(window, "configure-event", G_CALLBACK(on_configure), watch,
                        [](gpointer data, GClosure*) { delete static_cast<WindowWatch*>(data); }, G_CONNECT_DEFAULT);
}

}  // namespace tavelon
