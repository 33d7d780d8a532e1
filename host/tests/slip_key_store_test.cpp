#include "commands/slip_key_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fakes/fake_secret_store.h"
#include "fakes/temp_folder.h"

namespace tavelon {
namespace {

namespace fs = std::filesystem;

const std::string kKey = "esk_live_7f3a9c2e51b84d06a1e2f3c4d5b6abcd";

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

unsigned mode_of(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

class SlipKeys : public ::testing::Test {
 protected:
  TempFolder temp;
  // Made by the key store itself when it first keeps something.
  fs::path folder = temp / "keys";
  fs::path key_file_folder = folder / "own";

  // The program's arrangement: the desktop's store first, a file of the user's second.
  // Each call is a fresh start over the same files.
  SlipKeyStore store() {
    own_files.push_back(user_file_secret_store(key_file_folder.string()));
    return SlipKeyStore(folder.string(), {&desktop, own_files.back().get()});
  }
  fs::path data_key_file() const { return key_file_folder / "slip-key-protection.secret"; }

  fakes::FakeSecretStore desktop;
  std::vector<std::unique_ptr<SecretStore>> own_files;
};

TEST_F(SlipKeys, KeptSealedAndReadBackAfterARestart) {
  ASSERT_EQ(store().save("  " + kKey + "\n"), std::nullopt);
  SlipKeyStore kept = store();
  const std::string sealed = read_all(kept.sealed_path());
  EXPECT_FALSE(sealed.empty());
  EXPECT_EQ(sealed.find(kKey), std::string::npos);
  EXPECT_EQ(sealed.find(kKey.substr(kKey.size() - 8)), std::string::npos);
  EXPECT_EQ(mode_of(kept.sealed_path()), 0600u);
  // A new object over the same files, as after a restart; the key is trimmed.
  EXPECT_EQ(store().load(), kKey);
  // With the desktop's store answering, its data key is kept there and no key file is made.
  EXPECT_EQ(desktop.secrets.size(), 1u);
  EXPECT_FALSE(fs::exists(data_key_file()));
}

TEST_F(SlipKeys, WithoutASecretServiceTheDataKeyIsAFileOnlyTheUserReads) {
  desktop.answering = false;
  ASSERT_EQ(store().save(kKey), std::nullopt);
  ASSERT_TRUE(fs::exists(data_key_file()));
  EXPECT_EQ(mode_of(data_key_file()), 0600u);
  EXPECT_EQ(mode_of(key_file_folder), 0700u);
  EXPECT_EQ(read_all(data_key_file()).find(kKey), std::string::npos);
  EXPECT_EQ(store().load(), kKey);
}

TEST_F(SlipKeys, AStolenSealedValueIsUselessWithoutItsDataKey) {
  ASSERT_EQ(store().save(kKey), std::nullopt);
  const std::string sealed = read_all(store().sealed_path());
  // Another user's computer: the same sealed file, but neither this desktop's secret nor
  // this user's key file.
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "easyslip-key.sealed", std::ios::binary) << sealed;
  fakes::FakeSecretStore other_desktop;
  auto other_file = user_file_secret_store((elsewhere / "own").string());
  SlipKeyStore thief(elsewhere.string(), {&other_desktop, other_file.get()});
  EXPECT_EQ(thief.load(), std::nullopt);
  // Nor does a data key of the thief's own open it.
  ASSERT_EQ(thief.save("thief"), std::nullopt);  // the unreadable value is kept aside first
  std::ofstream(elsewhere / "easyslip-key.sealed", std::ios::binary | std::ios::trunc) << sealed;
  EXPECT_EQ(thief.load(), std::nullopt);
  // Here, once the secret store forgets its entry, the key is gone too.
  desktop.secrets.clear();
  EXPECT_EQ(store().load(), std::nullopt);
}

TEST_F(SlipKeys, AnUnreadableSealedValueIsKeptAsideBeforeANewKeyIsSaved) {
  ASSERT_EQ(store().save(kKey), std::nullopt);
  const std::string sealed = read_all(store().sealed_path());
  desktop.answering = false;  // its data key is out of reach now
  ASSERT_EQ(store().save("second-key-0000000000"), std::nullopt);
  EXPECT_EQ(store().load(), "second-key-0000000000");
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("easyslip-key.sealed.unreadable-", 0) == 0) {
      ++aside;
      EXPECT_EQ(read_all(entry.path()), sealed);
    }
  EXPECT_EQ(aside, 1);
}

TEST_F(SlipKeys, EmptyKeyRemovesAndUnfitKeysAreRefused) {
  ASSERT_EQ(store().save(kKey), std::nullopt);
  EXPECT_EQ(store().save("   "), std::nullopt);
  EXPECT_EQ(store().load(), std::nullopt);
  EXPECT_FALSE(fs::exists(store().sealed_path()));
  for (const std::string& bad : std::vector<std::string>{"abc\r\nX-Evil: 1", "abc\x01", std::string(2000, 'k')}) EXPECT_EQ(store().save(bad), "bad_key");
  EXPECT_FALSE(fs::exists(store().sealed_path()));
}

TEST_F(SlipKeys, NoPlaceForTheDataKeyFailsWithoutWritingTheKey) {
  desktop.answering = false;
  SlipKeyStore only_desktop(folder.string(), {&desktop});
  EXPECT_EQ(only_desktop.save(kKey), "key_store_failed");
  EXPECT_FALSE(fs::exists(only_desktop.sealed_path()));
}

TEST(MaskedKeyHint, ShowsAtMostTheLastFourCharacters) {
  const struct {
    std::string key, hint;
  } cases[] = {
      {"", ""},
      {"short-key", "••••••••"},
      {"0123456789abcdef", "••••••••cdef"},
  };
  for (const auto& c : cases) EXPECT_EQ(masked_key_hint(c.key), c.hint) << c.key;
}

}  // namespace
}  // namespace tavelon

namespace tavelon {
namespace {

// The program's own arrangement on a desktop without a session bus (as under Xvfb): the
// desktop's store answers nothing at once and the key file takes the data key.
TEST(DesktopSecretStore, WithoutASessionBusTheKeyFileServes) {
  const char* names[] = {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
  std::vector<std::optional<std::string>> saved;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    ::unsetenv(n);
  }
  TempFolder temp;
  const fs::path folder = temp / "keys";
  auto desktop = desktop_secret_store(folder.string());
  EXPECT_EQ(desktop->lookup("slip-key-protection"), std::nullopt);
  EXPECT_FALSE(desktop->store("slip-key-protection", "x"));
  auto own_file = user_file_secret_store(folder.string());
  SlipKeyStore keys(folder.string(), {desktop.get(), own_file.get()});
  ASSERT_EQ(keys.save(kKey), std::nullopt);
  EXPECT_TRUE(fs::exists(folder / "slip-key-protection.secret"));
  EXPECT_EQ(keys.load(), kKey);
  for (size_t i = 0; i < saved.size(); ++i)
    if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
}

}  // namespace
}  // namespace tavelon
