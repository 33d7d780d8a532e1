#include "http_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "api.h"
#include "pictures.h"
#include "routes.h"
#include "webhook.h"

namespace cloud {

namespace {

using Route = json (*)(Call&);

const std::pair<const char*, Route> kAccountRoutes[] = {
    {"/line/setmode", line_setmode},   {"/line/connect", line_connect}, {"/line/disconnect", line_disconnect},
    {"/line/linkcode", line_linkcode}, {"/line/unlink", line_unlink},   {"/line/send", line_send},
    {"/slip/credits", slip_credits},   {"/slip/verify", slip_verify},
};

void answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json; charset=utf-8");
}

void answer_error(httplib::Response& res, const ApiError& e) {
  json body = {{"ok", false}, {"error", e.code}};
  body.update(e.extra);
  answer(res, e.status, body);
}

// Who calls: the JSON POST convention's username and machine_id, beside the route's
// own fields. Answers bad_json, bad_request or rate_limited by throwing.
struct Caller {
  json body;
  std::string username, device;
};

Caller read_caller(Service& svc, const httplib::Request& req) {
  Caller who;
  who.body = json::parse(req.body, nullptr, false);
  if (who.body.is_discarded() || !who.body.is_object()) throw ApiError{"bad_json", 400};
  who.username = text_field(who.body, "username", 200);
  who.device = svc.device_hash(text_field(who.body, "machine_id", 200));
  if (!svc.limiter().allow(who.username + '\n' + who.device)) throw ApiError{"rate_limited", 429};
  return who;
}

void answer_ok(httplib::Response& res, json fields) {
  fields["ok"] = true;
  answer(res, 200, fields);
}

void serve_account_route(Service& svc, Route route, const httplib::Request& req, httplib::Response& res) {
  try {
    Caller who = read_caller(svc, req);
    auto db = svc.pool().acquire();
    Account account = find_or_create_account(*db, who.username, who.device);
    Call call{svc, *db, who.body, account};
    answer_ok(res, route(call));
  } catch (const ApiError& e) {
    answer_error(res, e);
  }
}

// The route every page polls finds the account and its groups in one statement; an
// account seen for the first time is made, then asked again.
void serve_groups(Service& svc, const httplib::Request& req, httplib::Response& res) {
  try {
    Caller who = read_caller(svc, req);
    auto db = svc.pool().acquire();
    auto groups = line_groups(*db, who.username, who.device);
    if (!groups) {
      find_or_create_account(*db, who.username, who.device);
      groups = line_groups(*db, who.username, who.device);
    }
    if (!groups) throw ApiError{"server_error", 500};
    answer_ok(res, std::move(*groups));
  } catch (const ApiError& e) {
    answer_error(res, e);
  }
}

}  // namespace

HttpServer::HttpServer(Service& svc) : svc_(svc), http_(std::make_unique<httplib::Server>()) { setup(); }

HttpServer::~HttpServer() { stop(); }

void HttpServer::setup() {
  auto& http = *http_;
  remember_listening_socket();
  const Config& cfg = svc_.config();
  int threads = cfg.threads;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http.set_payload_max_length(cfg.max_body_bytes);
  http.set_read_timeout(std::chrono::seconds(30));
  http.set_keep_alive_max_count(1000);
  http.set_tcp_nodelay(true);
  // The pages fetch from their own origin; only that origin may read the answers.
  http.set_default_headers({{"Access-Control-Allow-Origin", cfg.cors_origin},
                            {"Vary", "Origin"},
                            {"X-Content-Type-Options", "nosniff"},
                            {"Cache-Control", "no-store"}});

  for (const auto& [path, route] : kAccountRoutes) {
    Route r = route;
    http.Post(path, [this, r](const httplib::Request& req, httplib::Response& res) {
      serve_account_route(svc_, r, req, res);
    });
  }
  http.Post("/line/groups",
            [this](const httplib::Request& req, httplib::Response& res) { serve_groups(svc_, req, res); });
  http.Get("/version", [this](const httplib::Request&, httplib::Response& res) {
    auto db = svc_.pool().acquire();
    answer(res, 200, version_offer(*db));
  });
  http.Post("/line/webhook", [this](const httplib::Request& req, httplib::Response& res) {
    WebhookAnswer a = handle_webhook(svc_, req.body, req.get_header_value("X-Line-Signature"));
    if (a.code.empty()) answer(res, a.status, {{"ok", true}});
    else answer_error(res, ApiError{a.code, a.status});
  });
  http.Get(R"(/pictures/([A-Za-z0-9_-]+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
    std::string name = req.matches[1];
    auto db = svc_.pool().acquire();
    auto picture = is_picture_name(name) ? find_picture(svc_, *db, name) : std::nullopt;
    if (!picture) return answer_error(res, ApiError{"not_found", 404});
    res.headers.erase("Cache-Control");
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(std::move(picture->data), picture->content_type);
  });
  // Preflight of the pages' JSON POSTs.
  http.Options(R"(.*)", [this](const httplib::Request&, httplib::Response& res) {
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "Content-Type");
    res.set_header("Access-Control-Max-Age", "600");
  });

  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    try {
      std::rethrow_exception(ep);
    } catch (const ApiError& e) {
      return answer_error(res, e);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "request failed: %s\n", e.what());
    } catch (...) {
    }
    answer_error(res, ApiError{"server_error", 500});
  });
  // Unknown routes, wrong methods and oversized bodies: a JSON answer like the rest.
  http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;  // a route's own error answer
    const char* code = res.status == 404   ? "not_found"
                       : res.status == 413 ? "too_large"
                       : res.status == 405 ? "method_not_allowed"
                       : res.status >= 500 ? "server_error"
                                           : "bad_request";
    json body = {{"ok", false}, {"error", code}};
    res.set_content(body.dump(), "application/json; charset=utf-8");
  });
  if (cfg.log_requests) {
    // Method, path and status only: bodies carry user names, tokens and pictures.
    http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
    });
  }
}

// The library listens with a backlog of 5, so a burst of new clients (the pages of
// many computers after an outage, 50 benchmark clients) loses connection attempts
// that the kernel then retries a second or more later. The listening socket is
// remembered when it is made and given a longer queue once bound.
void HttpServer::remember_listening_socket() {
  http_->set_socket_options([this](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listen_socket_ = sock;
  });
}

void HttpServer::lengthen_accept_queue() {
  if (listen_socket_ >= 0) ::listen(listen_socket_, 1024);
}

int HttpServer::start(const std::string& address, int port) {
  int bound = port == 0 ? http_->bind_to_any_port(address) : (http_->bind_to_port(address, port) ? port : -1);
  if (bound < 0) return -1;
  lengthen_accept_queue();
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  return bound;
}

void HttpServer::stop() {
  // stop() only reaches a server that is already listening.
  for (int i = 0; i < 2000 && thread_.joinable() && !http_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace cloud
