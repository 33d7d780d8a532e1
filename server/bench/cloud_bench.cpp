// Throughput and latency of /line/groups and /line/send at 50 concurrent clients,
// against one and two tavelon-cloud processes sharing one PostgreSQL, with a fake
// LINE on loopback. Usage: cloud_bench PATH/TO/tavelon-cloud
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "credits.h"
#include "crypto.h"
#include "db.h"
#include "fake_line.h"
#include "migrations.h"
#include "temp_postgres.h"
#include "test_jpeg.h"

using namespace cloudtest;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// Each client thread posts as its own user, user_name(i), with its own linked group, group_of(i).
const int kClients = 50;
const int kGroupsPerClient = 400;  // bounded loops: 20 000 /line/groups calls per run
const int kSendsPerClient = 40;    // and 2 000 /line/send calls
const std::string kCentralToken = "bench-central-token";
const std::string kCentralSecret = "0123456789abcdef0123456789abcdef";
// 64 hex digits, the length parse_config requires for server_key.
const std::string kKeyHex(64, 'b');

// Binding to port 0 on loopback lets the kernel choose an unused port, which getsockname reads
// back. The socket is closed before returning so that the service can bind that port itself.
int free_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

struct Process {
  pid_t pid;
  int port;
};

// Writes a copy of the configuration with its own port to dir/bench-INDEX.json, then forks and
// execs "BINARY serve -c PATH"; the child exits with 127 if exec fails. The parent polls /version
// every 20 ms for up to 1000 tries, about 20 seconds.
Process start_service(const std::string& binary, const std::string& dir, const json& config, int index) {
  json cfg = config;
  cfg["port"] = free_port();
  std::string path = dir + "/bench-" + std::to_string(index) + ".json";
  std::ofstream(path) << cfg.dump(2);
  pid_t pid = fork();
  if (pid == 0) {
    execl(binary.c_str(), binary.c_str(), "serve", "-c", path.c_str(), nullptr);
    _exit(127);
  }
  int port = cfg["port"];
  httplib::Client probe("127.0.0.1", port);
  for (int i = 0; i < 1000 && !probe.Get("/version"); ++i) {
    // WNOHANG reaps the child only if it has already ended, so a service that exits at start-up
    // throws at once instead of being polled for the full 20 seconds.
    if (waitpid(pid, nullptr, WNOHANG) == pid) throw std::runtime_error("tavelon-cloud did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {pid, port};
}

// The blocking waitpid returns only after the service has exited, so the next round's services
// start after this one's are gone.
void stop_service(const Process& p) {
  kill(p.pid, SIGTERM);
  waitpid(p.pid, nullptr, 0);
}

std::string user_name(int i) { return "bench-user-" + std::to_string(i); }
// "C" followed by i zero-padded to 32 digits: 7 gives "C" and 31 zeros and a 7, 33 characters,
// which fit the 40-byte buffer with the terminator.
std::string group_of(int i) {
  char id[40];
  std::snprintf(id, sizeof id, "C%032d", i);
  return id;
}

// Each bench user: central mode, one linked group, plenty of send credits.
void prepare_users(int port, const std::string& conninfo) {
  httplib::Client c("127.0.0.1", port);
  cloud::Connection db(conninfo);
  for (int i = 0; i < kClients; ++i) {
    json who = {{"username", user_name(i)}, {"machine_id", "bench-pc"}};
    json mode = who;
    mode["mode"] = "central";
    c.Post("/line/setmode", mode.dump(), "application/json");
    auto code = json::parse(c.Post("/line/linkcode", who.dump(), "application/json")->body)["code"].get<std::string>();
    json event = {{"type", "message"},
                  {"replyToken", "r"},
                  {"source", {{"type", "group"}, {"groupId", group_of(i)}}},
                  {"message", {{"type", "text"}, {"text", "ผูก " + code}}}};
    // The destination is the bot user id registered with FakeLine in run.
    std::string body = json{{"destination", "Ubenchcentral"}, {"events", {event}}}.dump();
    // The signature is an HMAC-SHA256 with the central secret over the exact body string that is
    // posted, so the body must not change after signing.
    httplib::Headers h{{"X-Line-Signature", cloud::base64_encode(cloud::hmac_sha256(kCentralSecret, body))}};
    c.Post("/line/webhook", h, body, "application/json");
    auto id = db.exec("SELECT id FROM accounts WHERE username = $1", {user_name(i)}).integer(0, 0);
    cloud::grant_credits(db, id, cloud::CreditKind::line, 1000000);
  }
}

// Filled by load: requests per second and the median and 99th-percentile latency over all clients,
// plus failed request counts.
struct Figures {
  double per_second;
  double p50_ms, p99_ms;
  int failures;
  double service_cpu_us;   // CPU the service processes used per request
  double postgres_cpu_us;  // CPU PostgreSQL used per request
  double bench_cpu_us;     // CPU this program (clients, fake LINE) used per request
};

// The numeric fields of /proc/PID/stat after the command name (field 3 onwards).
std::vector<double> stat_fields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<double> fields;
  // The command name is in parentheses and may itself hold spaces or parentheses, so the text
  // after the last ')' is taken; +2 skips ") ". Index 0 is then the state field, field 3.
  auto close = text.rfind(')');
  if (close == std::string::npos) return fields;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  while (rest >> field) fields.push_back(std::atof(field.c_str()));
  return fields;
}

// Indexes into stat_fields: ppid, utime, stime, cutime, cstime.
const size_t kPpid = 1, kUtime = 11, kStime = 12, kCutime = 13, kCstime = 14;

// User and system CPU seconds a process has used so far; with_children adds the
// children it has already waited for.
double cpu_seconds(pid_t pid, bool with_children = false) {
  // Returns 0 when the file could not be read, for example when the process has ended. Ticks
  // divided by clock ticks per second give seconds: 250 ticks at 100 per second is 2.5 s.
  auto f = stat_fields(pid);
  if (f.size() <= kCstime) return 0;
  double ticks = f[kUtime] + f[kStime] + (with_children ? f[kCutime] + f[kCstime] : 0);
  return ticks / sysconf(_SC_CLK_TCK);
}

// Counts each service's own time only, without children.
double cpu_seconds(const std::vector<Process>& instances) {
  double total = 0;
  for (const auto& p : instances) total += cpu_seconds(p.pid);
  return total;
}

// PostgreSQL's CPU: the postmaster, its live backends and those that have ended.
double postgres_cpu_seconds(pid_t postmaster) {
  // Backends that have ended and been waited for are in the postmaster's cutime and cstime; live
  // ones are added by the loop below.
  double total = cpu_seconds(postmaster, true);
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    // Only entries of /proc with all-digit names are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t pid = std::stoi(name);
    auto f = stat_fields(pid);
    // Adds each live process whose parent is the postmaster; the size check skips a process whose
    // stat could not be read.
    if (f.size() > kStime && static_cast<pid_t>(f[kPpid]) == postmaster)
      total += (f[kUtime] + f[kStime]) / sysconf(_SC_CLK_TCK);
  }
  return total;
}

// CPU of this benchmark process: its client threads (and the fake LINE it hosts).
double own_cpu_seconds() {
  // RUSAGE_SELF covers all threads of this process, so it includes the client threads and the fake
  // LINE server.
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto secs = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return secs(u.ru_utime) + secs(u.ru_stime);
}

// Starts kClients threads, each holding one keep-alive connection and posting the same body
// per_client times while recording each latency. CPU readings are taken before the start and after
// all threads have joined, and the differences are divided by the number of requests. A request
// fails when there is no response, the status is not 200, or the body lacks "ok":true.
Figures load(const std::vector<Process>& instances, pid_t postmaster, const std::string& path, int per_client,
             const std::string& extra_fields) {
  std::vector<std::vector<double>> latencies(kClients);
  std::vector<int> failures(kClients, 0);
  std::vector<std::thread> clients;
  double cpu_before = cpu_seconds(instances), pg_before = postgres_cpu_seconds(postmaster),
         own_before = own_cpu_seconds();
  auto start = Clock::now();
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      // With two instances, even-numbered clients go to the first and odd-numbered ones to the
      // second, 25 each.
      httplib::Client c("127.0.0.1", instances[i % instances.size()].port);
      c.set_keep_alive(true);
      // As browsers do: the library writes head and body apart, and with Nagle's
      // algorithm the body would wait for the server's delayed ACK (40 ms).
      c.set_tcp_nodelay(true);
      // extra_fields is placed before the closing brace, so it must be empty or begin with a
      // comma, as image_field does.
      std::string body = R"({"username":")" + user_name(i) + R"(","machine_id":"bench-pc","group_id":")" +
                         group_of(i) + "\"" + extra_fields + "}";
      for (int n = 0; n < per_client; ++n) {
        auto t0 = Clock::now();
        auto r = c.Post(path, body, "application/json");
        // Each thread writes only its own latencies[i] and failures[i], so no lock is needed.
        latencies[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!r || r->status != 200 || r->body.find("\"ok\":true") == std::string::npos) ++failures[i];
      }
    });
  }
  for (auto& t : clients) t.join();
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  double cpu_used = cpu_seconds(instances) - cpu_before;
  double pg_used = postgres_cpu_seconds(postmaster) - pg_before;
  double own_used = own_cpu_seconds() - own_before;
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  Figures f{};
  f.per_second = all.size() / seconds;
  // Percentiles are indexes into the sorted list: with 20 000 latencies the median is at 10 000
  // and p99 at 19 800.
  f.p50_ms = all[all.size() / 2];
  f.p99_ms = all[all.size() * 99 / 100];
  for (int x : failures) f.failures += x;
  // Seconds per request times 1e6 gives microseconds: 4 s of service CPU over 20 000 requests is
  // 200 us.
  f.service_cpu_us = cpu_used / all.size() * 1e6;
  f.postgres_cpu_us = pg_used / all.size() * 1e6;
  f.bench_cpu_us = own_used / all.size() * 1e6;
  return f;
}

void report(const char* route, size_t instances, int requests, const Figures& f) {
  std::printf(
      "%-13s %zu instance%s  %d clients  %6d requests  %6.0f req/s  p50 %6.2f ms  p99 %7.2f ms  failed %d  "
      "\n    CPU per request: service %4.0f us, PostgreSQL %4.0f us, bench client %4.0f us\n",
      route, instances, instances > 1 ? "s" : " ", kClients, requests, f.per_second, f.p50_ms, f.p99_ms, f.failures,
      f.service_cpu_us, f.postgres_cpu_us, f.bench_cpu_us);
  std::fflush(stdout);
}

}  // namespace

int run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cloud_bench PATH/TO/tavelon-cloud\n");
    return 2;
  }
  // Ignoring SIGPIPE turns a write to a closed connection into an error return instead of ending
  // the program.
  signal(SIGPIPE, SIG_IGN);
  // Line buffering shows each progress line as soon as it is printed, even when output goes to a
  // pipe or file.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  double load_average[1] = {0};
  getloadavg(load_average, 1);
  std::printf("machine: %u cores, load average %.1f before the run\n", std::thread::hardware_concurrency(), load_average[0]);
  std::printf("starting PostgreSQL (durable settings) and a fake LINE on loopback...\n");
  TempPostgres pg(true);
  std::string conninfo = pg.new_database();
  FakeLine line;
  line.add_bot(kCentralToken, {"Ubenchcentral", "@bench", "Bench Bot"});

  // mkdtemp fills in the XXXXXX in place; the directory holds the per-instance config files and is
  // removed at the end.
  char dir_template[] = "/tmp/tavelon-cloud-bench-XXXXXX";
  std::string dir = mkdtemp(dir_template);
  json config = {{"listen", "127.0.0.1"},
                 {"database", conninfo},
                 {"db_pool", 8},  // about four per core: fewer busy backends, shorter queues behind them
                 {"threads", 64},
                 {"server_key", kKeyHex},
                 {"public_url", "https://cloud.example.test"},
                 {"line_api", line.url()},
                 {"central_bot", {{"token", kCentralToken}, {"secret", kCentralSecret}, {"basic_id", "@bench"}}},
                 {"rate_per_second", 100000},
                 {"rate_burst", 100000},
                 {"log_requests", false}};

  std::string picture = make_jpeg(1080, 1080, false);
  // Begins with a comma so that load can append it after group_id.
  std::string image_field = R"(,"image":")" + cloud::base64_encode(picture) + "\"";
  std::printf("picture for /line/send: %zu bytes of JPEG\n", picture.size());

  // Two rounds, one instance and then two, against the same database.
  for (size_t count : {1u, 2u}) {
    std::vector<Process> instances;
    for (size_t i = 0; i < count; ++i) instances.push_back(start_service(argv[1], dir, config, static_cast<int>(i)));
    // Users are prepared in the first round only; their accounts, links and credits stay in the
    // shared database for the second.
    if (count == 1) prepare_users(instances[0].port, conninfo);
    pid_t pg_pid = pg.server_pid();
    // The figures of this warm-up run are discarded.
    load(instances, pg_pid, "/line/groups", 20, "");  // warm-up: connections, prepared statements
    // The reported count is kClients times the requests per client: 50 × 400 = 20 000.
    report("/line/groups", count, kClients * kGroupsPerClient, load(instances, pg_pid, "/line/groups", kGroupsPerClient, ""));
    report("/line/send", count, kClients * kSendsPerClient, load(instances, pg_pid, "/line/send", kSendsPerClient, image_field));
    for (auto& p : instances) stop_service(p);
  }
  std::filesystem::remove_all(dir);
  return 0;
}

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {  // after the cluster and the services are stopped
    std::fprintf(stderr, "cloud_bench: %s\n", e.what());
    return 1;
  }
}
