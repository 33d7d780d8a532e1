// The desktop's secret store against a real secret service (GNOME Keyring on a
// private session bus, see scripts/with-secret-service.sh).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/slip_key_store.h"
#include "../fakes/temp_folder.h"
#include "platform/secret_store.h"

namespace tavelon {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SecretService, KeepsReplacesAndSeparatesProfiles) {
  auto first = desktop_secret_store("/profiles/first");
  auto second = desktop_secret_store("/profiles/second");
  EXPECT_EQ(first->lookup("token"), std::nullopt);
  ASSERT_TRUE(first->store("token", "one"));
  EXPECT_EQ(first->lookup("token"), "one");
  ASSERT_TRUE(first->store("token", "two"));
  EXPECT_EQ(first->lookup("token"), "two");
  // Another profile folder never sees the first one's secrets.
  EXPECT_EQ(second->lookup("token"), std::nullopt);
  ASSERT_TRUE(second->store("token", "other"));
  EXPECT_EQ(first->lookup("token"), "two");
  EXPECT_EQ(second->lookup("token"), "other");
}

// The program's arrangement on a signed-in desktop: the data key goes to the keyring,
// not to a file, and the sealed key opens again after a restart.
TEST(SecretService, SlipKeyKeptThroughTheKeyring) {
  TempFolder temp;
  const fs::path folder = temp / "keys";
  const std::string key = "esk_live_0123456789abcdef0123456789abcdef";
  {
    auto desktop = desktop_secret_store(folder.string());
    auto own_file = user_file_secret_store(folder.string());
    SlipKeyStore keys(folder.string(), {desktop.get(), own_file.get()});
    ASSERT_EQ(keys.save(key), std::nullopt);
  }
  EXPECT_FALSE(fs::exists(folder / "slip-key-protection.secret"));
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      EXPECT_EQ(read_all(entry.path()).find(key), std::string::npos) << entry.path();
    }
  }

  auto desktop = desktop_secret_store(folder.string());
  auto own_file = user_file_secret_store(folder.string());
  SlipKeyStore reopened(folder.string(), {desktop.get(), own_file.get()});
  EXPECT_EQ(reopened.load(), key);
}

}  // namespace
}  // namespace tavelon
