// The HTTP face of the service: routes, cross-origin headers for the program's
// pages, JSON errors for everything that goes wrong, limits on size and rate.
#pragma once
#include <memory>
#include <string>
#include <thread>

#include "service.h"

namespace httplib {
class Server;
}

namespace cloud {

class HttpServer {
 public:
  explicit HttpServer(Service& svc);
  ~HttpServer();
  // Binds (port 0: any free port), serves on a thread of its own; returns the port.
  int start(const std::string& address, int port);
  void stop();

 private:
  void setup();
  void remember_listening_socket();
  void lengthen_accept_queue();
  int listen_socket_ = -1;
  Service& svc_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
};

}  // namespace cloud
