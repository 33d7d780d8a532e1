#include "util/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "fakes/temp_folder.h"

namespace tavelon {
namespace {

TEST(SafeFileName, ReplacesWhatFileSystemsForbid) {
  const std::pair<const char*, const char*> cases[] = {
      {"ใบแนวทาง.png", "ใบแนวทาง.png"},
      {"a/b\\c:d*e?f\"g<h>i|j.png", "a_b_c_d_e_f_g_h_i_j.png"},
      {"../../etc/passwd", "_.._etc_passwd"},
      {"..", "download"},
      {"", "download"},
      {" .hidden.png", "hidden.png"},
      {"tab\there.png", "tab_here.png"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(safe_file_name(in), out) << in;
}

TEST(UnusedPath, NumbersNamesThatExist) {
  TempFolder temp;
  const auto dir = temp.path();
  EXPECT_EQ(unused_path(dir.string(), "a.png"), (dir / "a.png").string());
  std::ofstream(dir / "a.png") << "x";
  EXPECT_EQ(unused_path(dir.string(), "a.png"), (dir / "a (2).png").string());
  std::ofstream(dir / "a (2).png") << "x";
  EXPECT_EQ(unused_path(dir.string(), "a.png"), (dir / "a (3).png").string());
}

}  // namespace
}  // namespace tavelon
