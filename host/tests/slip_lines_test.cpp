/*
 * Tests the text rules used to clean up slip OCR. These cover date-line shapes, merging a second
 * reading's month or time into a line, splitting reference lines into label and value, and voting
 * among readings at several sizes. They also cover account-line shapes, Latin words taken for
 * misread Thai, whole-line replacement and growing boxes within the picture. Most tests build an
 * OcrLine with line_of so each word has a known box.
 */
#include "ocr/slip_lines.h"

#include <gtest/gtest.h>

#include <array>

namespace tavelon {
namespace {

// Words laid left to right, 100 pixels apart, on one line 40 pixels high.
OcrLine line_of(std::vector<std::string> words) {
  // Word i gets the box from left = 100·i to 90 pixels further, top 10 to bottom 50; the text
  // joins words with one space.
  OcrLine line;
  for (size_t i = 0; i < words.size(); ++i) {
    line.text += (i ? " " : "") + words[i];
    const int left = static_cast<int>(i) * 100;
    line.words.push_back({words[i], {left, 10, left + 90, 50}});
  }
  return line;
}

TEST(SlipLines, DateLinesByShape) {
  const std::pair<const char*, bool> cases[] = {
      {"20 มิ.ย. 2569 - 16:02", true},
      {"25 s.A. 2025 - 06:48", true},      // month in Latin look-alikes: still the date line
      {"14 ก . ุ ย . 2569 - 13.17", true},  // spaces inside, a dot in the time
      {"3 ก.ย. 2568 – 09:15", true},       // en dash
      {"1ต.ค. 2568 - 11:36", true},
      {"20 มิ.ย. 2569", false},            // no time
      {"20 มิ.ย. 69 - 16:02", false},      // two-digit year
      {"จำนวนเงิน 1,234.50 บาท", false},
      {"รหัสอ้างอิง: 2026051462720590", false},
  };
  // A date line needs a day, a month of some letters, a four-digit year and a time after a dash.
  for (const auto& [text, date] : cases) EXPECT_EQ(looks_like_date_line(text), date) << text;
}

TEST(SlipLines, DateLineTakesOnlyTheMonthOfTheSecondReading) {
  const std::array<const char*, 3> cases[] = {
      {"25 s.A. 2025 - 06:48", "25 ธ.ค. 2025 - 06.48", "25 ธ.ค. 2025 - 06:48"},
      {"14 nw. 2569 - 13:17", "14 กุย.2569 - 13:17", "14 กุย. 2569 - 13:17"},
      {"6 เม.ย. 2569 - 20:03", "6 เม.ย. 2569 - 20:93", "6 เม.ย. 2569 - 20:03"},
      {"1ต.ค. 2568 - 11:36", "1 ต.ค. 2568 - 11:36", "1ต.ค. 2568 - 11:36"},
      {"nothing", "5 พ.ค. 2569 - 20:29", "5 พ.ค. 2569 - 20:29"},  // the first reading has no date
      {"5 W.A. 2569 - 20:29", "2569 - 20:29", "5 W.A. 2569 - 20:29"},  // the second has no month
  };
  // Only the month is taken from the second reading; its time is ignored, as "20:93" shows. With
  // either reading lacking what is needed, the other one's line is answered.
  for (const auto& [line, again, merged] : cases) EXPECT_EQ(with_month_of(line, again), merged) << line;
}

TEST(SlipLines, TimesAreFoundAndReplacedAtTheEnd) {
  // A time is one or two hour digits, a colon or dot, then exactly two minute digits; a leading
  // dash or three digits stop it.
  const std::pair<const char*, bool> words[] = {{"07:05", true}, {"7:05", true}, {"01.39", true}, {"2569", false}, {"07:5", false}, {"-07:05", false}};
  for (const auto& [text, time] : words) EXPECT_EQ(looks_like_time(text), time) << text;
  const std::array<const char*, 3> cases[] = {
      {"23 ม.ค. 2026 - 97:95", "07:05", "23 ม.ค. 2026 - 07:05"},
      {"27 ก.พ. 2569 - 01.39 น.", "01:30", "27 ก.พ. 2569 - 01:30 น."},  // only the digits' place
      {"10:15 - 11:20", "11:29", "10:15 - 11:29"},                      // the last time
      {"23 ม.ค. 2026", "07:05", "23 ม.ค. 2026"},                        // none to replace
  };
  // Only the last time's digits are replaced, so "01.39" becomes "01:30" and the trailing "น."
  // stays.
  for (const auto& [line, time, replaced] : cases) EXPECT_EQ(with_time_of(line, time), replaced) << line;
}

TEST(SlipLines, ReferenceLineSplitsAtTheLastColon) {
  const auto r = reference_line(line_of({"รหัสอ้างอิง:", "202606176|19", "ผ", "165"}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->label, "รหัสอ้างอิง:");
  // The value is the words after the label joined by spaces, even ones like "|" and "ผ".
  EXPECT_EQ(r->value, "202606176|19 ผ 165");
  EXPECT_EQ(r->label_box.left, 0);
  EXPECT_EQ(r->label_box.right, 90);
  // The value box runs from the second word's left (100) to the last word's right (3 · 100 + 90 =
  // 390).
  EXPECT_EQ(r->value_box.left, 100);
  EXPECT_EQ(r->value_box.right, 390);
}

TEST(SlipLines, OnlyReferenceShapedValuesAreTaken) {
  const std::vector<std::string> not_references[] = {
      {"จำนวนเงิน:", "1,234.50", "บาท"},  // an amount
      {"เวลา", "16:02", "น."},             // a time
      {"บัญชี:", "xxx-x-x1234-x"},         // an account
      {"วันที่:", "20/06/2026"},
      {"Ref:", "A12"},                     // too short
      {"บันทึกช่วยจำ:", "ค่าหวย", "งวดนี้"},   // a Thai note
      {"รหัสอ้างอิง:"},                    // nothing after the label
      {"20261118RX4WP8H5"},               // no label
  };
  // Amounts, times, accounts, dates, short or Thai values, a bare label and a value without a
  // label are all refused.
  for (const auto& words : not_references) EXPECT_FALSE(reference_line(line_of(words))) << line_of(words).text;
  // The label is judged by shape (text ending in a colon), not by its wording.
  EXPECT_TRUE(reference_line(line_of({"skadwav:", "20261118RX4WP8H5"})));  // a misread label still counts
}

TEST(SlipLines, SecondReadingsAreCheckedBeforeUse) {
  const std::pair<const char*, bool> values[] = {
      {"20260514G2Z0590N94", true}, {"ABC123", true}, {"ABC12", false},      {"2026051462720590พ94", false},
      {"20260617 CJJ9", false},     {"abc12345", false}, {"", false}, {"1234567890123456789012345678901234567890X", false},
  };
  // As the cases show, a reference is at least six uppercase Latin letters and digits with no
  // spaces or Thai; the 41-character case is refused.
  for (const auto& [text, ok] : values) EXPECT_EQ(looks_like_reference(text), ok) << text;
  const std::pair<const char*, bool> labels[] = {{"รหัสอ้างอิง:", true}, {"Ref: ", true}, {":", false}, {"รหัสอ้างอิง", false}};
  // A label needs some text before its colon; trailing spaces after the colon are allowed.
  for (const auto& [text, ok] : labels) EXPECT_EQ(looks_like_label(text), ok) << text;
}

TEST(SlipLines, ReadingsAtSeveralSizesVote) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"20260496U6U7", "20260406U6U7", "20260406U6U7"}, "20260406U6U7"},  // two of three
      {{"2026121381N5", "2026101381N5", "2026121381N5"}, "2026121381N5"},
      {{"ABC1234", "ABC1Z34", "ABCI234"}, "ABC1234"},                      // no two agree: the first
      {{"", "ABC1234", "ABC1Z34"}, "ABC1234"},                             // the first that passed its check
      {{"", "", ""}, ""},
      {{"", "X", ""}, "X"},
  };
  // An empty reading failed its check and gets no vote. With no two readings agreeing, the first
  // that passed wins; if all are empty the result is empty.
  for (const auto& [readings, agreed] : cases) EXPECT_EQ(agreed_reading(readings), agreed) << readings[0];
}

TEST(SlipLines, AccountLinesByShape) {
  const std::pair<std::vector<std::string>, bool> lines[] = {
      {{"816-5-38966-3"}, true},
      {{"2%>%>%->%->%6882-%"}, true},  // masking x misread
      {{"XXX-X-X0444-x"}, true},
      {{"xxx-x-x672@0-x"}, true},
      {{"จาก", "816-5-38966-3"}, false},  // more than the number
      {{"20260514G2Z0590N94"}, false},    // no dashes
      {{"2569 - 20:29"}, false},
      {{"xxx-x-x-x"}, false},             // too few digits
  };
  // The line must be one word shaped like an account number with dashes, even when its masking x's
  // were misread as other marks.
  for (const auto& [words, account] : lines) EXPECT_EQ(looks_like_account_line(line_of(words)), account) << words[0];
  const std::pair<const char*, bool> readings[] = {
      {"816-5-38066-3", true}, {"XXX-x-x6882-x", true}, {"123-4-56789-0", true},
      {"6882-x", false}, {"816538066", false}, {"xxx-x-x12-x", false}, {"816-5-38066-3 ", false}, {"", false},
  };
  // A reading must hold the full dashed shape with enough digits; a trailing space is already a
  // refusal.
  for (const auto& [text, ok] : readings) EXPECT_EQ(looks_like_account(text), ok) << text;
}

TEST(SlipLines, LatinReadingsOfHeaderBands) {
  const std::pair<const char*, bool> cases[] = {
      {"Bualuang mBanking", true}, {"K PLUS", true}, {"ttb touch!", true},
      {"Ab", false},                         // too few letters
      {"SCB ไทยพาณิชย์", false},              // Thai in it
      {"2026 - 12", false}, {"", false},
  };
  // At least three Latin letters and no Thai; digits and punctuation alone do not count.
  for (const auto& [text, ok] : cases) EXPECT_EQ(looks_like_latin_words(text), ok) << text;
}

TEST(SlipLines, LatinWordsInThaiLinesAreTakenForMisreadThai) {
  struct Case {
    std::vector<std::string> words;
    size_t first, last;  // first == last: none
  };
  // The span is half-open: {3, 4} is word 3 alone, and a span always runs from the first Latin
  // word to the last one.
  const Case cases[] = {
      {{"จาก", "นาย", "ประเสริฐ", "UCU"}, 3, 4},
      {{"จาก", "U.a.", "รัตนา", "(a"}, 1, 4},           // from the first to the last
      {{"ไปยัง", "นางสาว", "fad", "win’"}, 2, 4},
      {{"จาก", "นาง", "สมหญิง", "ใจดี"}, 0, 0},          // all Thai
      {{"ไปยัง", "นาย", "มานะ", "704"}, 3, 4},           // a short bare number may be one
      {{"จำนวนเงิน", "1,234.50", "บาท"}, 0, 0},          // an amount is no misread Thai
      {{"ค่าธรรมเนียม", "0.00", "บาท"}, 0, 0},
      {{"จาก", "นาย", "A1234"}, 0, 0},
      {{"รหัสอ้างอิง:", "2026A1B2"}, 0, 0},
      {{"Ref:", "นาย", "ABC"}, 0, 0},                    // begins in Latin
      {{"XXX-X-X0444-x"}, 0, 0},
  };
  for (const auto& c : cases) {
    const auto span = latin_words_in_thai_line(line_of(c.words));
    // A span is answered only where the case expects one; then both ends must match.
    EXPECT_EQ(span.has_value(), c.first != c.last) << line_of(c.words).text;
    if (span && c.first != c.last) {
      EXPECT_EQ(span->first, c.first) << line_of(c.words).text;
      EXPECT_EQ(span->last, c.last) << line_of(c.words).text;
    }
  }
}

TEST(SlipLines, MisreadWordsAreReplacedInTheLineAsRead) {
  OcrLine line = line_of({"จาก", "นาย", "ประเสริฐ", "UCU"});
  line.text = "จาก        นาย ประเสริฐ UCU";  // a column layout's wide gap stays
  EXPECT_EQ(with_words_replaced(line, {3, 4}, "บุญมา"), "จาก        นาย ประเสริฐ บุญมา");
  // Words [0, 2) go, together with the wide gap after them, while the rest of the line keeps its
  // spacing.
  EXPECT_EQ(with_words_replaced(line, {0, 2}, "X"), "X ประเสริฐ UCU");
  line.words[3].text = "gone";  // words not in the text: the line as it was
  // When a word's text can no longer be found in the line, the line is answered unchanged.
  EXPECT_EQ(with_words_replaced(line, {3, 4}, "บุญมา"), line.text);
  const std::pair<const char*, bool> readings[] = {
      {"บุญมา", true}, {"น.ส.", true}, {"กิตติ พิทักษ์", true}, {"UCU", false}, {"ใจดี 12", false}, {". .", false}, {"", false},
  };
  // Thai letters, dots and spaces only; a digit, Latin letters or dots alone fail.
  for (const auto& [text, ok] : readings) EXPECT_EQ(looks_like_thai_words(text), ok) << text;
}

TEST(SlipLines, ReplacesOnlyWholeLinesInOrder) {
  std::string text = "Ref: 12\nRef: 1\nRef: 1\n\nend";
  // Only a whole line equal to "Ref: 1" matches, so "Ref: 12" is passed over. The answer is where
  // to search from next.
  size_t from = replace_line(text, "Ref: 1", "Ref: X", 0);
  EXPECT_EQ(text, "Ref: 12\nRef: X\nRef: 1\n\nend");
  from = replace_line(text, "Ref: 1", "Ref: Y", from);
  EXPECT_EQ(text, "Ref: 12\nRef: X\nRef: Y\n\nend");
  // With no match after from, nothing changes and from comes back as it was.
  EXPECT_EQ(replace_line(text, "Ref: 1", "Ref: Z", from), from);  // none left after `from`
  EXPECT_EQ(text, "Ref: 12\nRef: X\nRef: Y\n\nend");
}

TEST(SlipLines, GrownBoxesStayInsideThePicture) {
  // The box grows by 10 on each side and is clipped to the 100 x 200 picture: 5 − 10 → 0, 95 + 10
  // → 100, 20 − 10 = 10 and 60 + 10 = 70.
  const OcrBox b = grown({5, 20, 95, 60}, 10, 100, 200);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.top, 10);
  EXPECT_EQ(b.right, 100);
  EXPECT_EQ(b.bottom, 70);
}

}  // namespace
}  // namespace tavelon
