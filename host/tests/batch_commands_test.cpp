/*
 * Tests the batch commands that make a named folder and write base64 data into it. Each test works
 * in its own temporary folder. Error texts are checked only by the code before the colon. The last
 * test goes through the command table to see that the write answers asynchronously.
 */
#include "commands/batch_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include "fakes/temp_folder.h"

namespace tavelon {
namespace {

namespace fs = std::filesystem;

class BatchCommands : public ::testing::Test {
 protected:
  TempFolder temp;
  fs::path dir = temp.path();
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(BatchCommands, MakesTheDatedFolderOnceAndFindsItAgain) {
  // Running twice shows that an existing folder counts as success and gives back the same path.
  for (int run = 0; run < 2; ++run) {
    const Outcome r = make_batch_folder(dir.string(), "ใบแนวทาง 5-1-2026");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, (dir / "ใบแนวทาง 5-1-2026").string());
    EXPECT_TRUE(fs::is_directory(dir / "ใบแนวทาง 5-1-2026"));
  }
}

TEST_F(BatchCommands, RefusesFoldersItCannotUse) {
  std::ofstream(dir / "taken") << "x";
  struct Case {
    std::string dir, name, code;
  };
  // One case for each refusal: a name that climbs out of the folder, a relative base folder, a
  // base that does not exist, and a name already taken by a file.
  const Case cases[] = {
      {dir.string(), "../up", "bad_name"},
      {"relative/path", "d", "bad_dir"},
      {(dir / "missing").string(), "d", "no_folder"},
      {dir.string(), "taken", "mkdir"},
  };
  for (const auto& c : cases) {
    const Outcome r = make_batch_folder(c.dir, c.name);
    EXPECT_FALSE(r.ok) << c.dir << " " << c.name;
    EXPECT_EQ(r.error.rfind(c.code + ":", 0), 0u) << r.error;
  }
}

TEST_F(BatchCommands, AReadOnlyFolderIsAPermissionFault) {
  // Root ignores the missing write permission, so this fault cannot be produced when running as
  // root.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  const Outcome r = make_batch_folder(dir.string(), "d");
  EXPECT_EQ(r.error.rfind("no_permission:", 0), 0u) << r.error;
}

TEST_F(BatchCommands, WritesDecodedBytesAndReplacesAnEarlierFile) {
  // The earlier file is longer than the new data, so an exact 8-byte match shows it was replaced
  // rather than overwritten in place.
  std::ofstream(dir / "01_a.png") << "old and longer";
  const Outcome r = write_batch_file(dir.string(), "01_a.png", "iVBORw0KGgo=");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(read_file(dir / "01_a.png"), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(BatchCommands, RefusesBadDataAndNamesBeforeWriting) {
  EXPECT_EQ(write_batch_file(dir.string(), "a.png", "not base64!").error.rfind("bad_data:", 0), 0u);
  EXPECT_EQ(write_batch_file(dir.string(), "a.png", "").error.rfind("bad_data:", 0), 0u);
  EXPECT_EQ(write_batch_file(dir.string(), "../a.png", "iVBORw0KGgo=").error.rfind("bad_name:", 0), 0u);
  // No refused call may leave a file behind, temporary ones included.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(BatchCommands, TheWriteCommandAnswersFromItsOwnThread) {
  CommandTable table;
  register_batch_commands(table);
  std::promise<Outcome> answered;
  table.dispatch_async("batch_write", {{"dir", dir.string()}, {"name", "x.png"}, {"data", "iVBORw0KGgo="}},
                       [&](Outcome o) { answered.set_value(std::move(o)); });
  const Outcome r = answered.get_future().get();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(fs::file_size(dir / "x.png"), 8u);
}

}  // namespace
}  // namespace tavelon
