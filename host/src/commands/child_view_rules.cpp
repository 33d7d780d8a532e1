#include "commands/child_view_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "commands/file_commands.h"

namespace tavelon {

namespace {

constexpr int kMaxPosition = 20000;
constexpr int kMaxSize = 16384;

int whole(double v, int lo, int hi) {
  if (!std::isfinite(v)) return lo < 0 && hi > 0 ? 0 : lo;
  return static_cast<int>(std::clamp(std::lround(v), static_cast<long>(lo), static_cast<long>(hi)));
}

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool host_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

std::optional<std::string> child_handle_fault(const std::string& handle) {
  if (handle.empty() || handle.size() > 40) return "a handle has 1 to 40 characters";
  for (char c : handle)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return "a handle holds only a-z, 0-9, '-' and '_'";
  return std::nullopt;
}

ChildRect child_rect(double x, double y, double width, double height) {
  return {whole(x, -kMaxPosition, kMaxPosition), whole(y, -kMaxPosition, kMaxPosition), whole(width, 1, kMaxSize),
          whole(height, 1, kMaxSize)};
}

ChildNavigation decide_child_navigation(ChildNavigationKind kind, bool user_gesture, const std::string& uri) {
  const bool web = is_web_address(uri);
  if (kind == ChildNavigationKind::NewWindow)
    return web && user_gesture ? ChildNavigation::OpenInBrowser : ChildNavigation::Ignore;
  const std::string scheme_part = lower(uri.substr(0, std::min<size_t>(uri.size(), 6)));
  const bool own_document = starts_with(scheme_part, "about:") || starts_with(scheme_part, "data:") ||
                            starts_with(scheme_part, "blob:");
  return web || own_document ? ChildNavigation::Allow : ChildNavigation::Ignore;
}

ProxyAddress check_proxy_address(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const std::string t = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  std::string scheme = "http";
  std::string rest = t;
  if (const auto sep = t.find("://"); sep != std::string::npos) {
    scheme = lower(t.substr(0, sep));
    rest = t.substr(sep + 3);
  }
  static const char* kSchemes[] = {"http", "https", "socks", "socks4", "socks4a", "socks5"};
  if (std::find(std::begin(kSchemes), std::end(kSchemes), scheme) == std::end(kSchemes))
    return {"", "bad_proxy: the kind must be http, https, socks4 or socks5"};
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.find('@') != std::string::npos) return {"", "bad_proxy: a name and password in the address are not supported"};
  std::string host;
  std::string port;
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':')
      return {"", "bad_proxy: the address must end in :port"};
    host = rest.substr(0, close + 1);
    port = rest.substr(close + 2);
    for (size_t i = 1; i + 1 < host.size(); ++i)
      if (!(std::isxdigit(static_cast<unsigned char>(host[i])) || host[i] == ':' || host[i] == '.'))
        return {"", "bad_proxy: the host is not a valid name or address"};
    if (host.size() <= 2) return {"", "bad_proxy: the host is missing"};
  } else {
    const auto colon = rest.rfind(':');
    if (colon == std::string::npos) return {"", "bad_proxy: the address must end in :port"};
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    if (host.empty()) return {"", "bad_proxy: the host is missing"};
    if (!std::all_of(host.begin(), host.end(), host_char) || host.front() == '.' || host.front() == '-')
      return {"", "bad_proxy: the host is not a valid name or address"};
  }
  if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {"", "bad_proxy: the port must be a number from 1 to 65535"};
  const int number = std::stoi(port);
  if (number < 1 || number > 65535) return {"", "bad_proxy: the port must be a number from 1 to 65535"};
  return {scheme + "://" + lower(host) + ":" + std::to_string(number), ""};
}

}  // namespace tavelon
