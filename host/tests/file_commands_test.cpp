#include "commands/file_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fakes/fake_desktop.h"
#include "util/atomic_file.h"
#include "fakes/temp_folder.h"

namespace tavelon {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SavePng : public ::testing::Test {
 protected:
  TempFolder temp;
  fs::path dir = temp.path();
};

TEST_F(SavePng, WritesEveryByteAndAnswersThePath) {
  const std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0, 255, 10, 13};
  const Outcome r = save_png(dir.string(), "สรุป 1.png", bytes);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, (dir / "สรุป 1.png").string());
  EXPECT_EQ(read_file(dir / "สรุป 1.png"), std::string(bytes.begin(), bytes.end()));
}

TEST_F(SavePng, JoinsWithOneSeparatorWhetherOrNotTheFolderEndsWithOne) {
  EXPECT_EQ(save_png(dir.string(), "a.png", {1}).value, (dir / "a.png").string());
  EXPECT_EQ(save_png(dir.string() + "/", "a.png", {1}).value, (dir / "a.png").string());
}

TEST_F(SavePng, OverwritesAndWritesEmptyFiles) {
  ASSERT_TRUE(save_png(dir.string(), "a.png", {1, 2, 3, 4, 5}).ok);
  ASSERT_TRUE(save_png(dir.string(), "a.png", {9}).ok);
  EXPECT_EQ(read_file(dir / "a.png"), "\x09");
  ASSERT_TRUE(save_png(dir.string(), "a.png", {}).ok);
  EXPECT_TRUE(fs::exists(dir / "a.png"));
  EXPECT_EQ(fs::file_size(dir / "a.png"), 0u);
}

TEST_F(SavePng, MissingFolderFailsWithTheSystemMessageAndCreatesNothing) {
  const Outcome r = save_png((dir / "nope").string(), "a.png", {1});
  EXPECT_EQ(r.error, "No such file or directory (os error 2)");
  EXPECT_FALSE(fs::exists(dir / "nope"));
}

TEST_F(SavePng, RefusesNamesThatLeaveTheFolder) {
  fs::create_directories(dir / "inner");
  const std::string inner = (dir / "inner").string();
  const std::string names[] = {"../escape.png", "..", ".", "", "sub/a.png", "a\\b.png", (dir / "abs.png").string(),
                               std::string("a.png\0/../../x", 14)};
  for (const auto& name : names) {
    const Outcome r = save_png(inner, name, {1});
    EXPECT_TRUE(r.error.rfind("bad_name: ", 0) == 0) << name << " -> " << r.error;
  }
  EXPECT_TRUE(fs::is_empty(dir / "inner"));
  EXPECT_FALSE(fs::exists(dir / "escape.png"));
  EXPECT_FALSE(fs::exists(dir / "abs.png"));
  // Dots inside a name are fine.
  EXPECT_TRUE(save_png(inner, "a..b.png", {1}).ok);
}

TEST_F(SavePng, RefusesControlAndTextDirectionCharactersInNames) {
  const std::pair<std::string, const char*> cases[] = {
      {"a\nb.png", "U+000A"},
      {"a\x7f.png", "U+007F"},
      {"a\u0085.png", "U+0085"},
      {"photo\u202egnp.exe", "U+202E"},
      {"\u202a.png", "U+202A"},
      {"\u2066x\u2069.png", "U+2066"},
      {"x\u200e.png", "U+200E"},
      {"x\u200f.png", "U+200F"},
      {"bad\xff.png", "UTF-8"},
  };
  for (const auto& [name, code] : cases) {
    const Outcome r = save_png(dir.string(), name, {1});
    EXPECT_EQ(r.error.rfind("bad_name: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(code), std::string::npos) << r.error;
  }
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_TRUE(save_png(dir.string(), "สรุปยอด ๑.png", {1}).ok);  // Thai text itself is fine
}

TEST_F(SavePng, ReplacesASymbolicLinkInsteadOfWritingThroughIt) {
  const fs::path elsewhere = dir / "elsewhere.txt";
  std::ofstream(elsewhere) << "keep me";
  fs::create_symlink(elsewhere, dir / "a.png");
  ASSERT_TRUE(save_png(dir.string(), "a.png", {'n', 'e', 'w'}).ok);
  EXPECT_FALSE(fs::is_symlink(dir / "a.png"));
  EXPECT_EQ(read_file(dir / "a.png"), "new");
  EXPECT_EQ(read_file(elsewhere), "keep me");
}

// The real system calls, with a disk that fills up after `room` bytes.
class DiskFillsUp : public FileOps {
 public:
  explicit DiskFillsUp(size_t room) : room_(room) {}
  ssize_t write(int fd, const void* data, size_t size) override {
    if (room_ == 0) {
      errno = ENOSPC;
      return -1;
    }
    const size_t n = std::min(size, room_);
    room_ -= n;
    return FileOps::write(fd, data, n);
  }

 private:
  size_t room_;
};

TEST_F(SavePng, AFailedWriteKeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
  const fs::path target = dir / "sheet.png";
  std::ofstream(target) << "the good old picture";
  const std::vector<std::uint8_t> bytes(100000, 7);
  DiskFillsUp disk(40000);  // half-way through
  EXPECT_EQ(replace_file(target.string(), bytes, disk), ENOSPC);
  EXPECT_EQ(read_file(target), "the good old picture");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);

  // Written in short pieces, every byte still arrives.
  DiskFillsUp roomy(1u << 20);
  ASSERT_EQ(replace_file(target.string(), bytes, roomy), 0);
  EXPECT_EQ(read_file(target), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(SavePng, RefusesFoldersThatAreNotFullPaths) {
  EXPECT_EQ(save_png("", "a.png", {1}).error.rfind("bad_dir: ", 0), 0u);
  EXPECT_EQ(save_png("relative/dir", "a.png", {1}).error.rfind("bad_dir: ", 0), 0u);
  EXPECT_EQ(save_png(dir.string() + std::string("\0x", 2), "a.png", {1}).error, "Invalid argument (os error 22)");
}

TEST(OpenFolder, HandsOnOnlyExistingFoldersAndWebAddresses) {
  const std::string tmp = fs::temp_directory_path().string();
  const std::pair<std::string, bool> cases[] = {
      {tmp, true},
      {"https://example.com/download?v=3.0.1", true},
      {"HTTP://line.me/R/ti/p/@shop", true},
      {"/no/such/folder/anywhere", false},
      {"/etc/passwd", false},  // a file: its opener might run it
      {"relative", false},
      {"file:///etc", false},
      {"javascript:alert(1)", false},
      {"line://ti/p/x", false},
      {"https://", false},
      {"https://evil.example/ --help", false},
      {"-n", false},
      {"", false},
  };
  for (const auto& [path, opened] : cases) {
    fakes::FakeDesktop d;
    const Outcome r = open_folder(d, path);
    EXPECT_TRUE(r.ok && r.value == nullptr) << path;
    EXPECT_EQ(d.actions(), opened ? std::vector<std::string>{"open " + path} : std::vector<std::string>{}) << path;
  }
}

}  // namespace
}  // namespace tavelon
