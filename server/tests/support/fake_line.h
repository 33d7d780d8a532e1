// A stand-in for the LINE Messaging API on loopback: bots known by their tokens,
// every push and reply recorded, groups that refuse pushes, and an outage switch.
#pragma once
#include <httplib.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace cloudtest {

struct FakeBot {
  std::string user_id, basic_id, name;
};

struct Push {
  std::string token, to;
  nlohmann::json messages;
};

class FakeLine {
 public:
  FakeLine();
  ~FakeLine();
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void add_bot(const std::string& token, FakeBot bot);
  void name_group(const std::string& group_id, const std::string& name);
  void refuse_group(const std::string& group_id);
  void set_down(bool down);
  std::vector<Push> pushes();
  std::vector<nlohmann::json> replies();

 private:
  httplib::Server http_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mu_;
  std::map<std::string, FakeBot> bots_;
  std::map<std::string, std::string> group_names_;
  std::set<std::string> refusing_;
  bool down_ = false;
  std::vector<Push> pushes_;
  std::vector<nlohmann::json> replies_;
};

}  // namespace cloudtest
