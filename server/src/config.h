// The service's configuration file (JSON). Secrets in it never reach a log.
#pragma once
#include <string>

namespace cloud {

struct BotConfig {
  std::string token;     // channel access token of the central bot; empty: central mode off
  std::string secret;    // its channel secret, for webhook signatures
  std::string basic_id;  // shown to users who link a group ("@123abcd")
  std::string name;
};

struct Config {
  std::string listen = "127.0.0.1";
  int port = 8080;
  int threads = 64;       // HTTP worker threads (each keep-alive client holds one)
  std::string database;   // libpq connection string
  int db_pool = 16;
  std::string server_key;  // 32 bytes (given as 64 hex digits)
  std::string public_url;  // https address LINE fetches pictures from; empty: no picture store
  std::string cors_origin = "tavelon://app";
  std::string line_api = "https://api.line.me";
  BotConfig central_bot;
  std::string easyslip_api = "https://developer.easyslip.com/api";
  std::string easyslip_key;
  int picture_ttl_minutes = 4320;
  int link_code_ttl_minutes = 15;
  size_t max_body_bytes = 16u << 20;  // a 10 MB JPEG as Base64 plus the JSON around it
  double rate_per_second = 5;         // sustained requests per account and instance
  double rate_burst = 60;
  int outgoing_timeout_seconds = 30;
  bool log_requests = true;
};

// Reads and checks the file; throws std::runtime_error naming the faulty field.
Config load_config(const std::string& path);
Config parse_config(const std::string& json_text);

}  // namespace cloud
