#include "commands/child_view_commands.h"

#include "commands/child_view_rules.h"
#include "commands/file_commands.h"

namespace tavelon {

void HostEvents::push(Json event) {
  const std::string type = event.value("type", "");
  if (type == "window_resized" || type == "window_moved")
    std::erase_if(pending_, [&](const Json& e) { return e.value("type", "") == type; });
  pending_.push_back(std::move(event));
  if (waiting_) {
    Reply reply = std::move(waiting_);
    waiting_ = nullptr;
    Json events = std::move(pending_);
    pending_.clear();
    reply(Outcome::success(std::move(events)));
  }
}

void HostEvents::wait(Reply reply) {
  if (waiting_) {
    Reply older = std::move(waiting_);
    waiting_ = nullptr;
    older(Outcome::success(Json::array()));
  }
  if (!pending_.empty()) {
    Json events = std::move(pending_);
    pending_.clear();
    reply(Outcome::success(std::move(events)));
    return;
  }
  waiting_ = std::move(reply);
}

namespace {

Outcome done(const std::optional<std::string>& error) {
  return error ? Outcome::failure(*error) : Outcome::success();
}

std::optional<std::string> handle_error(const std::string& handle) {
  if (auto fault = child_handle_fault(handle)) return "bad_handle: " + *fault;
  return std::nullopt;
}

Json rect_json(const ChildRect& r) { return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}; }

}  // namespace

void register_child_view_commands(CommandTable& table, ChildViews& views, HostEvents& events, ChatServices services) {
  table.add("chat_services", {}, [services](const Json&) {
    return Outcome::success(Json{{"line", services.line}, {"whatsapp", services.whatsapp}, {"messenger", services.messenger}});
  });

  table.add("child_view_create",
            {{"label", ArgType::Text}, {"url", ArgType::Text}, {"x", ArgType::Number}, {"y", ArgType::Number},
             {"width", ArgType::Number}, {"height", ArgType::Number}},
            [&views](const Json& a) {
              const std::string label = a["label"].get<std::string>();
              if (auto e = handle_error(label)) return Outcome::failure(*e);
              const std::string url = a["url"].get<std::string>();
              // Only web pages: never a file, a page of ours or another program's scheme.
              if (!is_web_address(url)) return Outcome::failure("bad_address: a child view shows http or https pages only");
              const ChildRect r = child_rect(a["x"].get<double>(), a["y"].get<double>(), a["width"].get<double>(),
                                             a["height"].get<double>());
              if (auto error = views.create(label, url, r)) return Outcome::failure(*error);
              return Outcome::success(Json{{"handle", label}});
            });

  table.add("child_view_move", {{"handle", ArgType::Text}, {"x", ArgType::Number}, {"y", ArgType::Number}},
            [&views](const Json& a) {
              const std::string handle = a["handle"].get<std::string>();
              if (auto e = handle_error(handle)) return Outcome::failure(*e);
              const auto now = views.rect_of(handle);
              if (!now) return Outcome::failure("no_child_view");
              const ChildRect r = child_rect(a["x"].get<double>(), a["y"].get<double>(), now->width, now->height);
              return done(views.place(handle, r));
            });

  table.add("child_view_resize", {{"handle", ArgType::Text}, {"width", ArgType::Number}, {"height", ArgType::Number}},
            [&views](const Json& a) {
              const std::string handle = a["handle"].get<std::string>();
              if (auto e = handle_error(handle)) return Outcome::failure(*e);
              const auto now = views.rect_of(handle);
              if (!now) return Outcome::failure("no_child_view");
              const ChildRect r = child_rect(now->x, now->y, a["width"].get<double>(), a["height"].get<double>());
              return done(views.place(handle, r));
            });

  table.add("child_view_reload", {{"handle", ArgType::Text}}, [&views](const Json& a) {
    const std::string handle = a["handle"].get<std::string>();
    if (auto e = handle_error(handle)) return Outcome::failure(*e);
    return done(views.reload(handle));
  });

  table.add("child_views", {}, [&views](const Json&) {
    Json list = Json::array();
    for (const auto& v : views.list()) {
      Json item = rect_json(v.rect);
      item["handle"] = v.handle;
      item["url"] = v.address;
      list.push_back(std::move(item));
    }
    return Outcome::success(std::move(list));
  });

  table.add("chat_proxy", {{"address", ArgType::Text}}, [&views](const Json& a) {
    const ProxyAddress proxy = check_proxy_address(a["address"].get<std::string>());
    if (!proxy.error.empty()) return Outcome::failure(proxy.error);
    views.set_proxy(proxy.address);
    return Outcome::success(Json{{"proxy", proxy.address}});
  });

  table.add_async("host_events", {}, [&events](const Json&, Reply reply) { events.wait(std::move(reply)); });
}

}  // namespace tavelon
