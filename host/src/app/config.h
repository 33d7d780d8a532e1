// The program's fixed identity and the configuration built at start.
#pragma once

#include <string>

#include "app/options.h"

namespace tavelon {

inline constexpr const char* kProductName = "Tavelon";
inline constexpr const char* kPublisher = "Sarivet";
inline constexpr const char* kDescription = "โปรแกรมสร้างใบแนวทางหวย";
inline constexpr const char* kWindowTitle = "TAVELON - จัดการธุรกิจของคุณให้ง่ายขึ้น";
inline constexpr int kWindowWidth = 1360;
inline constexpr int kWindowHeight = 860;
inline constexpr int kMinWidth = 1024;
inline constexpr int kMinHeight = 680;
// The private origin; stored data is tied to it, so it never changes.
inline constexpr const char* kScheme = "tavelon";
inline constexpr const char* kOrigin = "tavelon://app";
// The chat views' user agent: the chat services refuse browsers they do not know, and
// accept Safari, the WebKit browser this engine behaves like.
inline constexpr const char* kChatUserAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.3 Safari/605.1.15";

struct AppConfig {
  Options options;
  std::string data_dir;   // local storage, IndexedDB
  std::string cache_dir;
  std::string cloud_url;  // TAVELON_CLOUD_URL overrides the build setting (tests)
  std::string slip_url;   // the slip verification service; TAVELON_SLIP_URL overrides
  std::string user;
  std::string device;
  // The chat services' addresses; TAVELON_CHAT_LINE_URL, TAVELON_CHAT_WHATSAPP_URL and
  // TAVELON_CHAT_MESSENGER_URL override the build settings (tests).
  std::string chat_line_url;
  std::string chat_whatsapp_url;
  std::string chat_messenger_url;
  std::string chat_user_agent = kChatUserAgent;
};

// Builds the configuration. Runs on a thread of its own with an 8 MiB stack; ends
// the program with the fatal message when that thread cannot be made.
AppConfig build_config_on_big_stack(const Options& options);

[[noreturn]] void fatal(const std::string& message);

}  // namespace tavelon
