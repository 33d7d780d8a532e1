// tavelon-cloud: the cloud service of the Tavelon program, and its operator commands.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "admin.h"
#include "cleaner.h"
#include "config.h"
#include "crypto.h"
#include "http_server.h"
#include "migrations.h"
#include "service.h"

using namespace cloud;

static int usage() {
  std::fputs(
      "usage: tavelon-cloud serve -c CONFIG      run the service\n"
      "       tavelon-cloud migrate -c CONFIG    bring the database schema up to date\n"
      "       tavelon-cloud admin -c CONFIG ...  operator commands (admin -c CONFIG help)\n"
      "       tavelon-cloud keygen               print a new random server key\n",
      stderr);
  return 2;
}

static int serve(const Config& cfg) {
  {
    Connection db(cfg.database);
    int applied = migrate(db);
    if (applied) std::fprintf(stderr, "applied %d schema migration(s)\n", applied);
  }
  // SIGINT/SIGTERM are taken by sigwait below, never by a worker thread.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  Service svc(cfg);
  HttpServer http(svc);
  int port = http.start(cfg.listen, cfg.port);
  if (port < 0) {
    std::fprintf(stderr, "cannot listen on %s:%d\n", cfg.listen.c_str(), cfg.port);
    return 1;
  }
  Cleaner cleaner(svc, std::chrono::seconds(60));
  std::fprintf(stderr, "tavelon-cloud listening on %s:%d\n", cfg.listen.c_str(), port);
  int sig = 0;
  sigwait(&stop_signals, &sig);
  std::fprintf(stderr, "stopping\n");
  http.stop();
  return 0;
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  std::string command = args[0];
  if (command == "keygen") {
    std::printf("%s\n", to_hex(random_bytes(32)).c_str());
    return 0;
  }
  if (args.size() < 3 || (args[1] != "-c" && args[1] != "--config")) return usage();
  try {
    Config cfg = load_config(args[2]);
    if (command == "serve") return serve(cfg);
    Connection db(cfg.database);
    if (command == "migrate") {
      std::printf("applied %d schema migration(s)\n", migrate(db));
      return 0;
    }
    if (command == "admin") {
      migrate(db);
      return run_admin(db, std::vector<std::string>(args.begin() + 3, args.end()));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tavelon-cloud: %s\n", e.what());
    return 1;
  }
  return usage();
}
