/*
 * Creates the main web view and serves its private scheme. Scheme requests either return a
 * built-in asset with the content-policy headers or, on the write route, read a POST body in
 * pieces and write it on a worker thread. Bridge messages from the page are queued in g_state and
 * run one at a time from the main loop; each answer settles the page's promise on the main thread.
 * The view's signal handlers keep outside addresses out of the view, limit clipboard access to our
 * pages, show alert and confirm natively, and reload the start page when the web process ends.
 */
#include "app/webview.h"

#include <cstdio>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "app/bridge_script.h"
#include "app/downloads.h"
#include "app/render_mode.h"
#include "app/web_process_memory.h"
#include "assets/asset_table.h"
#include "assets/content_policy.h"
#include "bridge/message.h"
#include "commands/file_commands.h"
#include "commands/write_route.h"

namespace tavelon {

namespace {

// State read by the scheme handler, the bridge and the view's signal handlers. The table is
// borrowed, so the caller must keep it alive while the view runs.
struct ViewState {
  const CommandTable* table = nullptr;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  std::string start_uri;
  std::string content_policy;  // sent with every file of the asset table
  // Switched to the report-only header name when the options ask for it. Every asset response
  // carries this header with content_policy as its value.
  const char* policy_header = "Content-Security-Policy";
  // Calls wait here and run one at a time in arrival order, also when a command
  // spins the main loop while it waits (the LINE commands do).
  struct Pending {
    std::string message;
    // A reference taken in on_invoke and dropped by send_answer.
    WebKitScriptMessageReply* reply;
    // Held with a reference so the answer can become a JavaScript value in the page's context.
    JSCContext* context;
  };
  std::deque<Pending> queue;
  // True while run_queued_calls is draining. A nested call, made while a command spins the main
  // loop, returns at once. The outer loop then takes the new call next, which keeps arrival order.
  bool running = false;
};

// Each call of create_main_web_view overwrites this state, so the handlers serve the view made
// last.
ViewState g_state;

// Answers a request of the write route with the route's JSON.
void finish_route(WebKitURISchemeRequest* request, const RouteAnswer& answer) {
  const std::string text = answer.body();
  GBytes* bytes = g_bytes_new(text.data(), text.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(text.size()));
  webkit_uri_scheme_response_set_content_type(response, "application/json");
  // The route's status code, for example 400 or 413 from the body reader below.
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// A body being read, in pieces, without blocking the main loop.
struct BodyRead {
  // Holds its own reference, taken in serve_write_route and dropped when the read ends.
  WebKitURISchemeRequest* request;
  GInputStream* stream;
  // The encoded query of the request's address, passed to the write route with the body.
  std::string query;
  std::vector<std::uint8_t> body;
};

// Each asynchronous read asks for at most 1,048,576 bytes.
constexpr gsize kBodyPiece = 1u << 20;

// With a refusal, the request is answered at once and the read is freed. Without one, the body is
// written on a worker thread, and the BodyRead stays alive until the main loop answers the request
// and frees it.
void end_body_read(BodyRead* read, const RouteAnswer* refusal) {
  if (refusal) {
    finish_route(read->request, *refusal);
  } else {
    // The atomic, synced write waits for the disk: off the main loop; answered on it.
    std::thread([read] {
      // The write runs off the main thread. The body is cleared right after it, so its memory is
      // returned before the wait for the main loop.
      auto* answer = new RouteAnswer(write_route().write(read->query, read->body));
      read->body = {};
      // Hands the pair to the default main context, so finish_route and the releases run on the
      // main thread.
      g_main_context_invoke(nullptr, [](gpointer data) -> gboolean {
        auto* pair = static_cast<std::pair<BodyRead*, RouteAnswer*>*>(data);
        finish_route(pair->first->request, *pair->second);
        g_object_unref(pair->first->stream);
        g_object_unref(pair->first->request);
        delete pair->first;
        delete pair->second;
        delete pair;
        return G_SOURCE_REMOVE;
      }, new std::pair<BodyRead*, RouteAnswer*>(read, answer));
    }).detach();
    // The worker now owns the read, so the releases below must not run.
    return;
  }
  g_object_unref(read->stream);
  g_object_unref(read->request);
  delete read;
}

void read_body_piece(BodyRead* read);

void on_body_piece(GObject* source, GAsyncResult* result, gpointer data) {
  auto* read = static_cast<BodyRead*>(data);
  GError* error = nullptr;
  // A null piece means the read failed. The request gets 400, with the error text when there is
  // one.
  GBytes* piece = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
  if (!piece) {
    const RouteAnswer failed{400, Outcome::failure(std::string("bad_body: ") + (error ? error->message : "unreadable"))};
    if (error) g_error_free(error);
    return end_body_read(read, &failed);
  }
  gsize size = 0;
  const auto* bytes = static_cast<const std::uint8_t*>(g_bytes_get_data(piece, &size));
  // An empty piece marks the end of the stream, so the whole body has arrived.
  if (size == 0) {
    g_bytes_unref(piece);
    return end_body_read(read, nullptr);
  }
  // Checked before appending, so the body never grows past the limit. With a limit L, a body of L
  // − 10 bytes and a piece of 20 bytes gives 413.
  if (read->body.size() + size > kWriteBodyLimit) {
    g_bytes_unref(piece);
    const RouteAnswer too_large{413, Outcome::failure("too_large: the picture is too large")};
    return end_body_read(read, &too_large);
  }
  read->body.insert(read->body.end(), bytes, bytes + size);
  g_bytes_unref(piece);
  // Reads chain: each finished piece starts the next read, until end of stream, an error or the
  // size limit.
  read_body_piece(read);
}

void read_body_piece(BodyRead* read) {
  g_input_stream_read_bytes_async(read->stream, kBodyPiece, G_PRIORITY_DEFAULT, nullptr, on_body_piece, read);
}

// POST of picture bytes to the write route: the token is checked before the body is read.
void serve_write_route(WebKitURISchemeRequest* request) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* token = headers ? soup_message_headers_get_one(headers, kWriteTokenHeader) : nullptr;
  const std::int64_t declared = headers ? soup_message_headers_get_content_length(headers) : -1;
  // A missing or non-positive Content-Length is passed as -1, and a missing method or token as
  // empty text. The route admits or refuses on these before any body byte is read.
  const RouteAnswer admitted = write_route().admit(method ? method : "", token ? token : "", declared > 0 ? declared : -1);
  if (!admitted.outcome.ok) return finish_route(request, admitted);
  // WebKitGTK 2.50 crashes here on a body made from a Blob: the pages send the bytes.
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  // Refused requests are answered directly, without the extra request reference that a body read
  // takes.
  if (!stream) return finish_route(request, {400, Outcome::failure("bad_data: no bytes")});
  // The query is kept encoded; if parsing fails, the query is empty.
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED_QUERY, nullptr);
  const char* query = uri ? g_uri_get_query(uri) : nullptr;
  // The request is referenced because the read outlives this handler; end_body_read drops the
  // reference.
  auto* read = new BodyRead{WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), stream, query ? query : "", {}};
  if (uri) g_uri_unref(uri);
  read_body_piece(read);
}

void serve_scheme_request(WebKitURISchemeRequest* request, gpointer) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  // Write-route paths never reach the asset table.
  if (path && WriteRoute::is_route(path)) return serve_write_route(request);
  // A request with no path is served as "/".
  auto asset = serve_asset(AssetTable::builtin(), path ? path : "/");
  // Unknown paths fail with G_IO_ERROR_NOT_FOUND rather than with an HTTP status.
  if (!asset) {
    GError* err = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such page");
    webkit_uri_scheme_request_finish_error(request, err);
    g_error_free(err);
    return;
  }
  const gsize size = asset->body.size();
  GBytes* bytes = g_bytes_new(asset->body.data(), size);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  // Copied so the same text goes to both the response's media type and the replacing Content-Type
  // header.
  std::string type = asset->content_type;
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Headers set here replace the response's own, its media type included.
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, g_state.policy_header, g_state.content_policy.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Referrer-Policy", "no-referrer");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// Settles the page's promise; on the main thread only.
void send_answer(const ViewState::Pending& call, const std::string& answer) {
  // Must run once for each queued call, because it releases the reply and context references taken
  // in on_invoke.
  JSCValue* value = jsc_value_new_string(call.context, answer.c_str());
  webkit_script_message_reply_return_value(call.reply, value);
  g_object_unref(value);
  webkit_script_message_reply_unref(call.reply);
  g_object_unref(call.context);
}

// Drains the queue in order, one command at a time. A command that answers at once has its answer
// sent directly, since this code runs on the main thread. A command that answers from a worker has
// its answer scheduled back onto the main loop.
void run_queued_calls() {
  if (g_state.running) return;
  g_state.running = true;
  while (!g_state.queue.empty()) {
    // Copied and removed before the command runs, so new calls can be pushed while it runs.
    auto call = g_state.queue.front();
    g_state.queue.pop_front();
    // Most commands answer inside this call; long-running ones later, from a worker.
    handle_bridge_message_async(*g_state.table, call.message, [call](std::string answer) {
      auto* done = new std::pair<ViewState::Pending, std::string>(call, std::move(answer));
      g_main_context_invoke(nullptr, [](gpointer data) -> gboolean {
        auto* d = static_cast<std::pair<ViewState::Pending, std::string>*>(data);
        send_answer(d->first, d->second);
        delete d;
        return G_SOURCE_REMOVE;
      }, done);
    });
  }
  g_state.running = false;
}

bool is_our_page(const char* uri) {
  return uri && std::string(uri).rfind(std::string(kOrigin) + "/", 0) == 0;
}

gboolean on_invoke(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  // The handler is seen only by the private world of the top frame, where only our own
  // pages get the bridge script; the view's address is checked all the same.
  if (!is_our_page(webkit_web_view_get_uri(g_state.view))) {
    webkit_script_message_reply_return_error_message(reply, "bridge: not allowed for this page");
    return TRUE;
  }
  // Our bridge sends JSON text; turning any other value into text would walk it unchecked.
  if (!jsc_value_is_string(value)) {
    webkit_script_message_reply_return_error_message(reply, "bridge: the message must be text");
    return TRUE;
  }
  gchar* text = jsc_value_to_string(value);
  // The reply and context references are released in send_answer once the command has answered.
  g_state.queue.push_back({text ? text : "", webkit_script_message_reply_ref(reply),
                           JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)))});
  g_free(text);
  // Answer from the main loop, never inside the signal, so commands may wait safely.
  g_idle_add_full(G_PRIORITY_DEFAULT, [](gpointer) -> gboolean {
    run_queued_calls();
    return G_SOURCE_REMOVE;
  }, nullptr, nullptr);
  return TRUE;
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
  const auto kind = webkit_script_dialog_get_dialog_type(dialog);
  // Any kind other than alert and confirm is left to WebKit.
  if (kind != WEBKIT_SCRIPT_DIALOG_ALERT && kind != WEBKIT_SCRIPT_DIALOG_CONFIRM) return FALSE;  // prompt: built in
  const bool confirm = kind == WEBKIT_SCRIPT_DIALOG_CONFIRM;
  // The dialog is modal over the main window and destroyed with it. The page's message goes
  // through "%s", so its text is never read as a format.
  GtkWidget* box = gtk_message_dialog_new(g_state.window, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                          confirm ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO,
                                          confirm ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK, "%s",
                                          webkit_script_dialog_get_message(dialog));
  gtk_window_set_title(GTK_WINDOW(box), kProductName);
  if (confirm) gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
  // The script waits until the dialog is answered; closing it counts as Cancel.
  const gint answer = gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  if (confirm) webkit_script_dialog_confirm_set_confirmed(dialog, answer == GTK_RESPONSE_OK);
  return TRUE;
}

bool stays_in_the_view(const std::string& uri) {
  return is_our_page(uri.c_str()) || uri == kOrigin || uri.rfind("about:", 0) == 0 || uri.rfind("data:", 0) == 0 ||
         uri.rfind("blob:", 0) == 0;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  // Response decisions and other types keep WebKit's default handling.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  // New-window actions never stay in the view, even for our own pages; only plain navigations can.
  const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // Our pages, and downloads of pictures they made (data:, blob:).
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && stays_in_the_view(uri)) return FALSE;
  // Outside addresses never replace the program's pages. A web address opens in the
  // user's browser only when the user clicked for it: a link in the page or a new
  // window opened from a click. Script-started ones are dropped. Frames cannot start
  // one: the pages' policy allows no frames.
  webkit_policy_decision_ignore(decision);
  // A link click, or a new window opened from a user gesture, counts as clicked. A script that
  // sets the location or opens a window without a gesture does not.
  const bool clicked = webkit_navigation_action_is_user_gesture(action) &&
                       (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED);
  if (clicked && is_web_address(uri)) g_app_info_launch_default_for_uri(uri.c_str(), nullptr, nullptr);
  return TRUE;
}

// Script access to the clipboard belongs to our own pages only.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  // The address is final only at commit, so the clipboard setting follows each page that is
  // actually shown.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  webkit_settings_set_javascript_can_access_clipboard(webkit_web_view_get_settings(view),
                                                      is_our_page(webkit_web_view_get_uri(view)));
}

gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  // Only clipboard requests from our own pages are allowed. Every other request, from any page, is
  // denied.
  if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request) && is_our_page(webkit_web_view_get_uri(view)))
    webkit_permission_request_allow(request);
  else
    webkit_permission_request_deny(request);
  return TRUE;
}

gboolean on_web_process_gone(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
  // Reloads the start address, not the page that was shown. Returning FALSE leaves the signal to
  // other handlers.
  std::fprintf(stderr, "tavelon: web process ended (%d), reloading\n", static_cast<int>(reason));
  webkit_web_view_load_uri(view, g_state.start_uri.c_str());
  return FALSE;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, kProductName);
  webkit_application_info_set_version(info, 3, 0, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // Automation sessions drive the existing main view instead of opening new ones.
  g_signal_connect(session, "create-web-view", G_CALLBACK(+[](WebKitAutomationSession*, gpointer) -> WebKitWebView* {
    return g_state.view;
  }), nullptr);
}

// The bridge scripts and the handler, for the top frame of our own pages only.
WebKitUserContentManager* content_manager_with_bridge() {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  const char* ours[] = {"tavelon://app/*", nullptr};
  // The first script goes into the bridge's own world, and the second into the page's main world.
  const std::pair<const char*, const char*> scripts[] = {{kBridgeWorldScript, kBridgeWorld}, {kBridgePageScript, nullptr}};
  for (const auto& [source, world] : scripts) {
    const auto frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
    const auto time = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
    WebKitUserScript* script = world ? webkit_user_script_new_for_world(source, frames, time, world, ours, nullptr)
                                     : webkit_user_script_new(source, frames, time, ours, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }
  // The handler is registered in the bridge world, so only scripts in that world can post to it.
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeHandler, kBridgeWorld);
  return content;
}

}  // namespace

// A content manager with no bridge scripts and no message handler.
WebKitUserContentManager* content_manager_without_bridge() { return webkit_user_content_manager_new(); }

// Settings for other views: no developer tools, no script clipboard access, no windows opened by
// script, and the same render mode as the main view. The caller owns the result.
WebKitSettings* settings_for_outside_pages() {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  apply_render_mode(settings);
  return settings;
}

WebKitWebView* create_main_web_view(const AppConfig& config, const CommandTable& table, GtkWindow* window) {
  g_state.table = &table;
  g_state.window = window;

  // Local storage and caches go under the data and cache folders that AppConfig derives from the
  // profile.
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", config.data_dir.c_str(), "base-cache-directory", config.cache_dir.c_str(), nullptr);
  WebKitMemoryPressureSettings* memory = page_memory_pressure_settings();
  auto* context = WEBKIT_WEB_CONTEXT(
      g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data, "memory-pressure-settings", memory, nullptr));
  webkit_memory_pressure_settings_free(memory);
  g_object_unref(data);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

  // Every tavelon: request goes to serve_scheme_request.
  webkit_web_context_register_uri_scheme(context, kScheme, serve_scheme_request, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Registered as secure, so pages served from the scheme are treated as a secure context.
  // Registered as CORS-enabled, so the pages' fetch and XMLHttpRequest can use the scheme.
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);

  // Only with --automation does the context accept a WebDriver session.
  if (config.options.automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), nullptr);
  }
  watch_downloads(context, window);

  // Built once from the cloud and slip addresses, and sent with every asset.
  g_state.content_policy = content_security_policy({config.cloud_url, config.slip_url});
  if (config.options.policy_report_only) g_state.policy_header = "Content-Security-Policy-Report-Only";
  // Thai first: page texts, number and date fields (a date field reads day/month/year).
  const char* languages[] = {"th-TH", "th", nullptr};
  webkit_web_context_set_preferred_languages(context, languages);

  WebKitUserContentManager* content = content_manager_with_bridge();
  // Only messages to a handler named tavelon reach on_invoke, so kBridgeHandler must carry that
  // name.
  g_signal_connect(content, "script-message-with-reply-received::tavelon", G_CALLBACK(on_invoke), nullptr);

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, config.options.devtools);
  webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);  // granted once our page is shown
  // Any value of TAVELON_CONSOLE, even an empty one, turns on console output.
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, g_getenv("TAVELON_CONSOLE") != nullptr);
  apply_render_mode(settings);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                                            "settings", settings, "is-controlled-by-automation",
                                            config.options.automation ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  g_object_unref(content);
  g_object_unref(context);
  // Stored before the first load, so the bridge, policy and automation handlers can reach the
  // view.
  g_state.view = view;

  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), nullptr);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_gone), nullptr);

  g_state.start_uri = std::string(kOrigin) + config.options.start_path;
  webkit_web_view_load_uri(view, g_state.start_uri.c_str());
  return view;
}

}  // namespace tavelon
