/*
 * Starts an Xvfb child with its standard streams sent to /dev/null, reads back through a pipe the
 * display number it chose, and points DISPLAY at it. The child's pid is kept, so the destructor
 * can stop the server and reap it.
 */
#include "app/virtual_display.h"

#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace tavelon {

namespace {

// Xvfb writes the display number it took, then a newline, once it accepts clients.
constexpr int kStartTimeoutMs = 20000;

}  // namespace

bool has_display() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

bool VirtualDisplay::start(std::string& error) {
  gchar* xvfb = g_find_program_in_path("Xvfb");
  if (!xvfb) {
    error = "there is no display, and Xvfb (package xvfb) is not installed to make one";
    return false;
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    g_free(xvfb);
    error = std::string("cannot start Xvfb: ") + std::strerror(errno);
    return false;
  }
  pid_ = ::fork();
  // The child keeps only the pipe's write end and passes its number to -displayfd. If exec fails,
  // the child exits with 127, which the parent sees as end of input.
  if (pid_ == 0) {
    ::close(fds[0]);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    const std::string fd = std::to_string(fds[1]);
    ::execl(xvfb, "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1600x1000x24",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  g_free(xvfb);
  ::close(fds[1]);
  // A failed fork leaves pid_ negative, so the destructor does nothing.
  if (pid_ < 0) {
    ::close(fds[0]);
    error = std::string("cannot start Xvfb: ") + std::strerror(errno);
    return false;
  }
  // Bytes are read one at a time until a newline, end of input, or 20,000 ms without data on a
  // single wait. For example, "99\n" gives DISPLAY ":99". The parent has closed its write end, so
  // the read ends once the child's copy closes.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (::poll(&p, 1, kStartTimeoutMs) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  // On this failure pid_ still holds the child, so the destructor still ends it.
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
    error = "Xvfb did not start";
    return false;
  }
  ::setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

VirtualDisplay::~VirtualDisplay() {
  // Nothing was started, or the fork failed.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace tavelon
