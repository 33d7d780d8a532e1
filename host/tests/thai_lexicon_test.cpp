#include "ocr/thai_lexicon.h"

#include <gtest/gtest.h>

#include <utility>

namespace tavelon {
namespace {

// A few words of a dictionary, enough to tell the rules apart.
const ThaiLexicon& words() {
  static const ThaiLexicon lexicon(std::vector<std::string>{
      "ใจ", "ดี", "ตา", "บุญ", "มา", "สำราญ", "ชำนาญ", "จันทร์", "เพ็ญ", "คง", "มั่นคง", "ปราณ", "คด", "ดง", "ประเสริฐ", "ชู", "ชาติ", "ประ", "เส", "ริ", "ตี", "จาก", "จอ", "ดรถ"});
  return lexicon;
}

TEST(ThaiLexicon, CountsTheFewestWordsARunSplitsInto) {
  const std::pair<const char32_t*, int> cases[] = {
      {U"ใจดี", 2}, {U"บุญมา", 2}, {U"มั่นคง", 1}, {U"จันทร์เพ็ญ", 2}, {U"ใจ", 1},
      {U"ใจคี", -1}, {U"บุณมา", -1}, {U"ใ", -1}, {U"", -1},
  };
  for (const auto& [word, pieces] : cases) EXPECT_EQ(words().pieces(word).value_or(-1), pieces) << pieces;
}

TEST(ThaiLexicon, PutsRightOneLookAlikeLetter) {
  const std::pair<const char*, const char*> cases[] = {
      {"นาง ใจคี", "นาง ใจดี"},                     // ด read as ค
      {"น.ส. บุณมา", "น.ส. บุญมา"},                 // ญ read as ณ
      {"สําราณ", "สําราญ"},                          // sara am as the recognizer writes it
      {"ใจดคี", "ใจดี"},                             // both twins read, one dropped
      {"จันทร์เพ็ญณ บุณมา", "จันทร์เพ็ญ บุญมา"},
      {"นาย ประเสริชู", "นาย ประเสริฐ"},            // ฐ read as ชู: four short words, or one
      {"จอาก นาย", "จาก นาย"},                      // จ read as จอ
      {"จอดรถ", "จอดรถ"},                            // a real จอ stays
      {"ใจตี", "ใจตี"},                              // words, and no form far fewer: left
      {"ชูชาติ ใจดี ปราณ", "ชูชาติ ใจดี ปราณ"},        // dictionary words stay
      {"มันคง", "มันคง"},                            // not a twin: left
      {"กขค", "กขค"},                                // no form is a word: left
      {"คดง", "คดง"},                                // two forms as good (ดง, คง): left
      {"28 ม.คดค. 2025", "28 ม.คดค. 2025"},          // abbreviations are no words
      {"Ref: ABC ใจคี 12", "Ref: ABC ใจดี 12"},      // only the Thai runs
  };
  for (const auto& [read, repaired] : cases) EXPECT_EQ(with_lookalikes_repaired(read, words()), repaired) << read;
}

TEST(ThaiLexicon, LeavesTextThatIsNoValidUtf8AsItWas) {
  const std::string broken = "\xe0\xb9 ใจคี \xff";
  EXPECT_EQ(with_lookalikes_repaired(broken, words()), broken);
}

TEST(ThaiLexicon, WithoutADictionaryNothingChanges) {
  const ThaiLexicon none("/nonexistent/thbrk.tri");
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(with_lookalikes_repaired("ใจคี", none), "ใจคี");
}

TEST(ThaiLexicon, SystemDictionaryKnowsCommonWords) {
  const ThaiLexicon& system = ThaiLexicon::system();
  if (system.empty()) GTEST_SKIP() << "libthai-data is not installed";
  EXPECT_EQ(with_lookalikes_repaired("นาย ชํานาณ ใจคี", system), "นาย ชํานาญ ใจดี");
}

}  // namespace
}  // namespace tavelon
