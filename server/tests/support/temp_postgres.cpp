/*
 * Starts a throwaway PostgreSQL cluster in a fresh temporary folder, reachable only through a unix
 * socket there, and hands out databases cloned from one migrated template. The constructor runs
 * initdb and pg_ctl start, the destructor stops the server and deletes the folder, and
 * shared_postgres() keeps a single cluster for the whole program.
 */
#include "temp_postgres.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "db.h"
#include "migrations.h"

namespace cloudtest {

namespace fs = std::filesystem;

namespace {

// Takes the last installed version folder in path order, e.g. 16/bin over 15/bin, and throws when
// none has initdb.
std::string postgres_bin() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql"))
    if (fs::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
  if (found.empty()) throw std::runtime_error("PostgreSQL server not installed (apt-get install postgresql)");
  std::sort(found.begin(), found.end());
  return found.back().string();
}

// Runs a command of ours (all paths made here) as the cluster's owner.
void run_as_owner(const std::string& command) {
  // As root, commands go through runuser as postgres, since PostgreSQL refuses to run as root;
  // output is discarded and a nonzero exit throws with the command.
  std::string line = geteuid() == 0 ? "runuser -u postgres -- " + command : command;
  if (std::system((line + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("failed: " + line);
}

}  // namespace

TempPostgres::TempPostgres(bool durable) {
  char tmpl[] = "/tmp/tavelon-cloud-pg-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
  root_ = tmpl;
  data_ = root_ + "/data";
  socket_dir_ = root_;
  if (geteuid() == 0) {
    passwd* pw = getpwnam("postgres");
    if (!pw) throw std::runtime_error("no postgres system user");
    // The postgres user must own the folder to create the data directory and the socket inside it.
    if (chown(root_.c_str(), pw->pw_uid, pw->pw_gid) != 0) throw std::runtime_error("chown failed");
  }
  std::string bin = postgres_bin();
  run_as_owner(bin + "/initdb --no-sync -A trust -U postgres -E UTF8 --locale=C.UTF-8 -D " + data_);
  // Durability settings off for tests: the cluster lives only as long as the test program.
  std::string settings = durable ? "" : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
  // listen_addresses='' turns off TCP so only the socket in the temporary folder serves; -w waits
  // up to 120 seconds for startup to finish.
  run_as_owner(bin + "/pg_ctl -w -t 120 -D " + data_ + " -l " + root_ + "/log -o \"-k " + socket_dir_ +
               " -c listen_addresses=''" + settings + " -c max_connections=300 -c shared_buffers=128MB\" start");
}

TempPostgres::~TempPostgres() {
  try {
    // Immediate stop skips a clean shutdown; any failure is swallowed because a destructor must
    // not throw.
    run_as_owner(postgres_bin() + "/pg_ctl -w -D " + data_ + " -m immediate stop");
  } catch (...) {
  }
  std::error_code ec;
  fs::remove_all(root_, ec);
}

std::string TempPostgres::conninfo(const std::string& dbname) const {
  // With a folder as host, the port only names the socket file inside it, here the default 5432.
  return "host=" + socket_dir_ + " port=5432 user=postgres dbname=" + dbname;
}

pid_t TempPostgres::server_pid() const {
  std::ifstream in(data_ + "/postmaster.pid");
  pid_t pid = 0;
  in >> pid;
  // The first number in postmaster.pid, or 0 when the file can't be read.
  return pid;
}

std::string TempPostgres::new_database() {
  std::lock_guard lock(mu_);
  // The mutex keeps the one-time template build and the name counter consistent across threads.
  cloud::Connection admin(conninfo("postgres"));
  if (!template_ready_) {
    // Migrated once; every test database is a copy of it.
    admin.run("CREATE DATABASE migrated_template");
    // This connection closes at the end of the block, before any copy, since PostgreSQL won't copy
    // a template that has other sessions.
    cloud::Connection db(conninfo("migrated_template"));
    cloud::migrate(db);
    template_ready_ = true;
  }
  // Names run t1, t2 and on; the third call makes t3.
  std::string name = "t" + std::to_string(++next_db_);
  admin.run("CREATE DATABASE " + name + " TEMPLATE migrated_template STRATEGY FILE_COPY");  // our own name
  return conninfo(name);
}

TempPostgres& shared_postgres() {
  // Built on the first call, once even across threads, and destroyed at program exit, which stops
  // the cluster.
  static std::unique_ptr<TempPostgres> instance = std::make_unique<TempPostgres>();
  return *instance;
}

}  // namespace cloudtest
