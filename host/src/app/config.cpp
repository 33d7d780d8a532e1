/*
 * Fills an AppConfig from the parsed options on a separate thread with a larger stack, then hands
 * it back to the caller. build_config_on_big_stack starts the thread with a Job that points at the
 * options. build writes the configuration, or an error message, into that Job, and the caller
 * reads them only after pthread_join. An error from any step, or an exception, ends the program
 * through fatal.
 */
#include "app/config.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "util/identity.h"

namespace tavelon {

// Prints the message to standard error and ends the process with status 1, so it never returns to
// its caller.
void fatal(const std::string& message) {
  std::fprintf(stderr, "tavelon: fatal: %s\n", message.c_str());
  std::exit(1);
}

namespace {

// Shared between the two threads: the worker writes config and error, and the caller reads them
// only after the join.
struct Job {
  const Options* options;
  AppConfig config;
  std::string error;
};

// The environment's value when set and not empty, else the build setting.
std::string setting(const char* env, const char* built) {
  const char* v = std::getenv(env);
  return v && *v ? v : built;
}

// Catches std::exception so no exception leaves the thread's start routine.
void* build(void* arg) {
  auto* job = static_cast<Job*>(arg);
  try {
    AppConfig& c = job->config;
    c.options = *job->options;
    gchar* data = g_build_filename(c.options.profile_dir.c_str(), "data", nullptr);
    gchar* cache = g_build_filename(c.options.profile_dir.c_str(), "cache", nullptr);
    c.data_dir = data;
    c.cache_dir = cache;
    g_free(data);
    g_free(cache);
    // A folder failure is recorded, but the remaining settings are still filled. The recorded
    // error ends the program after the join.
    if (g_mkdir_with_parents(c.data_dir.c_str(), 0700) != 0 || g_mkdir_with_parents(c.cache_dir.c_str(), 0700) != 0)
      job->error = "cannot create the profile folder " + c.options.profile_dir;
    const char* cloud = std::getenv("TAVELON_CLOUD_URL");
    c.cloud_url = cloud && *cloud ? cloud : TAVELON_CLOUD_URL;
    const char* slip = std::getenv("TAVELON_SLIP_URL");
    c.slip_url = slip && *slip ? slip : TAVELON_SLIP_URL;
    c.chat_line_url = setting("TAVELON_CHAT_LINE_URL", TAVELON_CHAT_LINE_URL);
    c.chat_whatsapp_url = setting("TAVELON_CHAT_WHATSAPP_URL", TAVELON_CHAT_WHATSAPP_URL);
    c.chat_messenger_url = setting("TAVELON_CHAT_MESSENGER_URL", TAVELON_CHAT_MESSENGER_URL);
    c.user = login_name();
    c.device = device_id(c.options.profile_dir);
  } catch (const std::exception& e) {
    job->error = e.what();
  }
  return nullptr;
}

}  // namespace

// 8u << 20 is 8 × 1,048,576 = 8,388,608 bytes of stack for the worker.
AppConfig build_config_on_big_stack(const Options& options) {
  Job job{&options, {}, {}};
  pthread_attr_t attr;
  pthread_t thread;
  if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, 8u << 20) != 0 ||
      pthread_create(&thread, &attr, build, &job) != 0)
    fatal("unable to create thread with 8MiB stack");
  pthread_attr_destroy(&attr);
  pthread_join(thread, nullptr);
  if (!job.error.empty()) fatal("configuration failed: " + job.error);
  return job.config;
}

}  // namespace tavelon
