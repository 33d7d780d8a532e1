#include <gtest/gtest.h>
#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "commands/line_window.h"
#include "platform/x11_services.h"
#include "fakes/temp_folder.h"

namespace tavelon {
namespace {

namespace fs = std::filesystem;

TEST(LinuxProcesses, ImagePathIsTheProgramFile) {
  LinuxProcesses processes;
  EXPECT_EQ(processes.image_path(::getpid()), fs::read_symlink("/proc/self/exe").string());
  EXPECT_EQ(processes.image_path(0), std::nullopt);
  EXPECT_EQ(processes.image_path(999999999), std::nullopt);
}

// A program run by a loader named like Wine's: its Windows path is its first argument.
TEST(LinuxProcesses, ImagePathUnderWineIsTheWindowsPath) {
  TempFolder temp;
  const fs::path dir = temp.path();
  const fs::path loader = dir / "wine64-preloader";
  fs::copy_file("/bin/sleep", loader, fs::copy_options::overwrite_existing);
  const std::string windows_path = "C:\\users\\nok\\AppData\\Local\\LINE\\bin\\LINE.exe";
  const std::string program = loader.string();
  const char* argv[] = {program.c_str(), windows_path.c_str(), "30", nullptr};
  GPid pid = 0;
  ASSERT_TRUE(g_spawn_async(nullptr, const_cast<char**>(argv), nullptr,
                            static_cast<GSpawnFlags>(G_SPAWN_FILE_AND_ARGV_ZERO | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                            nullptr, &pid, nullptr));
  LinuxProcesses processes;
  const auto path = processes.image_path(pid);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, windows_path);
  EXPECT_TRUE(is_line_program(*path));
}

}  // namespace
}  // namespace tavelon
