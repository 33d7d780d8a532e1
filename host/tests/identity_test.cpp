#include "util/identity.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include "fakes/temp_folder.h"

namespace tavelon {
namespace {

TEST(DeviceId, StableHexThatHidesTheMachineId) {
  const std::string machine = "0123456789abcdef0123456789abcdef";
  const auto a = device_id_from(machine, "somchai");
  EXPECT_EQ(a, device_id_from(machine, "somchai"));
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(a.find(machine.substr(0, 8)), std::string::npos);
  EXPECT_NE(a, device_id_from(machine, "malee"));
  EXPECT_NE(a, device_id_from("fedcba9876543210fedcba9876543210", "somchai"));
}

TEST(MachineIdentity, UsesTheMachineIdElseARandomIdKeptInTheProfile) {
  namespace fs = std::filesystem;
  TempFolder temp;
  const fs::path dir = temp.path();
  const std::string machine_file = (dir / "machine-id").string(), empty_file = (dir / "empty").string();
  std::ofstream(machine_file) << "0123456789abcdef0123456789abcdef\n";
  std::ofstream(empty_file) << "";
  const std::string kept = (dir / "profile-a" / "device-id").string();
  fs::create_directories(dir / "profile-a");
  fs::create_directories(dir / "profile-b");

  EXPECT_EQ(machine_identity({empty_file, machine_file}, kept), "0123456789abcdef0123456789abcdef");
  EXPECT_FALSE(fs::exists(kept));

  // Without a machine id: a random id, kept and reused; another profile gets another one.
  const std::string first = machine_identity({empty_file, (dir / "missing").string()}, kept);
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(machine_identity({empty_file}, kept), first);
  EXPECT_NE(machine_identity({empty_file}, (dir / "profile-b" / "device-id").string()), first);
  EXPECT_NE(first, g_get_host_name());
}

}  // namespace
}  // namespace tavelon
