/*
 * Judges the shapes of lines from a first reading of a slip and puts second readings back into its
 * text. One group of functions picks the lines worth reading again and, for a reference line, the
 * label and value boxes to cut, which grown widens inside the picture. A second group vets a
 * second reading by its shape, and a third builds the corrected line and puts it in place of the
 * old one in the full text. All of them work byte-wise on UTF-8, telling Thai by its three-byte
 * form and everything else by ASCII ranges.
 */
#include "ocr/slip_lines.h"

#include <algorithm>
#include <regex>

namespace tavelon {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_ascii_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Thai letters and marks are U+0E00 to U+0E7F: E0 B8 80 to E0 B9 BF in UTF-8.
bool is_thai_at(const std::string& s, size_t i) {
  // Needs all three bytes present and checks only the first two: E0, then B8 or B9.
  return i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE0 &&
         (static_cast<unsigned char>(s[i + 1]) == 0xB8 || static_cast<unsigned char>(s[i + 1]) == 0xB9);
}

bool has_thai(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (is_thai_at(s, i)) return true;
  return false;
}

// Latin letters without digits, or a short bare number ("704" for "ใจดี"): a real number
// reads as digits again with the Thai model too, so it stays.
bool is_misread_thai_word(const std::string& w) {
  const bool letters = std::any_of(w.begin(), w.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
  const bool digits = std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
  const bool short_number = !w.empty() && w.size() <= 3 && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Example: "UCU" has letters and no digits, and "704" is a short number, so both count; "A1"
  // mixes both and "1234" has four digits, so neither does.
  return (letters && !digits && !has_thai(w)) || short_number;
}

}  // namespace

// Dereferences `first` before the loop, so the range must not be empty; counting the first word
// again in the loop changes nothing.
OcrBox box_around(std::vector<OcrWord>::const_iterator first, std::vector<OcrWord>::const_iterator last) {
  OcrBox box = first->box;
  for (auto w = first; w != last; ++w) {
    box.left = std::min(box.left, w->box.left);
    box.top = std::min(box.top, w->box.top);
    box.right = std::max(box.right, w->box.right);
    box.bottom = std::max(box.bottom, w->box.bottom);
  }
  return box;
}

std::string trimmed(const std::string& text) {
  size_t a = 0, b = text.size();
  while (a < b && is_space(text[a])) ++a;
  while (b > a && is_space(text[b - 1])) --b;
  return text.substr(a, b - a);
}

bool looks_like_date_line(const std::string& text) {
  std::string compact;
  // Spaces are dropped first, so "12 s.A. 2566 - 14:05" and "12s.A.2566-14:05" match alike.
  std::copy_if(text.begin(), text.end(), std::back_inserter(compact), [](char c) { return !is_space(c); });
  // Byte-wise: a Thai letter is three bytes, so the month token may take up to 30.
  static const std::regex date("(^|[^0-9])[0-9]{1,2}[^0-9]{2,30}[0-9]{4}(-|\xE2\x80\x93)[0-9]{1,2}[:.][0-9]{2}");
  return std::regex_search(compact, date);
}

std::string with_month_of(const std::string& line, const std::string& again) {
  // Day, month token, year: byte-wise, so a Thai letter of the token is three bytes.
  static const std::regex parts("^(.*?[0-9]{1,2}[ \t]*)([^0-9]{1,30}?)([ \t]*[0-9]{4}.*)$");
  std::smatch a, b;
  if (!std::regex_match(again, b, parts) || trimmed(b[2].str()).empty()) return line;
  if (!std::regex_match(line, a, parts)) return again;
  // Example: line "12 s.A. 2566-14:05" and again "12 ธ.ค. 2566-14:06" give "12 ธ.ค. 2566-14:05",
  // so the day, year and time stay the first reading's.
  return a[1].str() + trimmed(b[2].str()) + a[3].str();
}

bool looks_like_time(const std::string& text) {
  static const std::regex time("[0-9]{1,2}[:.][0-9]{2}");
  // regex_match needs the whole word to be a time, so "14:05:00" or "at 9:05" do not count.
  return std::regex_match(text, time);
}

std::string with_time_of(const std::string& line, const std::string& time) {
  // The first group ends on a non-digit or is empty, and the tail holds no digits, so only the
  // last time matches: "12 s.A. 2566-14:05" with "14:06" becomes "12 s.A. 2566-14:06".
  static const std::regex last("^(.*[^0-9]|)[0-9]{1,2}[:.][0-9]{2}([^0-9]*)$");
  std::smatch m;
  if (!std::regex_match(line, m, last)) return line;
  return m[1].str() + time + m[2].str();
}

std::optional<ReferenceLine> reference_line(const OcrLine& line) {
  const size_t colon = line.text.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  const std::string value = trimmed(line.text.substr(colon + 1));
  const auto chars = std::count_if(value.begin(), value.end(), [](char c) { return !is_space(c); });
  // The count of at least six guarantees value[0] exists.
  if (chars < 6 || !is_ascii_alnum(value[0]) || value.find_first_of(".,-:/") != std::string::npos) return std::nullopt;
  const auto colon_word = std::find_if(line.words.rbegin(), line.words.rend(),
                                       [](const OcrWord& w) { return w.text.find(':') != std::string::npos; });
  // With no word holding a colon, or with the colon in the last word, no words are left for the
  // value box.
  if (colon_word == line.words.rend() || colon_word == line.words.rbegin()) return std::nullopt;
  // base() of a reverse iterator points one past the word it names, so the colon word ends the
  // label box.
  const auto split = colon_word.base();  // the first word after the colon
  return ReferenceLine{line.text.substr(0, colon + 1), value, box_around(line.words.begin(), split),
                       box_around(split, line.words.end())};
}

std::optional<WordSpan> latin_words_in_thai_line(const OcrLine& line) {
  if (line.words.empty() || !is_thai_at(line.words.front().text, 0)) return std::nullopt;
  std::optional<WordSpan> span;
  for (size_t i = 0; i < line.words.size(); ++i) {
    if (!is_misread_thai_word(line.words[i].text)) continue;
    if (!span) span = WordSpan{i, i + 1};
    // The span runs from the first to the last misread word, taking the words between: for "ใจ",
    // "UCU", "ดี", "704" it is [1, 4).
    span->last = i + 1;
  }
  return span;
}

std::string with_words_replaced(const OcrLine& line, const WordSpan& span, const std::string& replacement) {
  size_t at = 0, begin = std::string::npos, end = std::string::npos;
  for (size_t i = 0; i < span.last && i < line.words.size(); ++i) {
    // Each word is searched for after the end of the one before, so a repeated text is found in
    // its own place.
    at = line.text.find(line.words[i].text, at);
    if (at == std::string::npos) return line.text;
    if (i == span.first) begin = at;
    at += line.words[i].text.size();
    end = at;
  }
  if (begin == std::string::npos) return line.text;
  return line.text.substr(0, begin) + replacement + line.text.substr(end);
}

bool looks_like_thai_words(const std::string& text) {
  bool letter = false;
  for (size_t i = 0; i < text.size();) {
    if (is_thai_at(text, i)) {
      letter = true;
      // A Thai letter takes three bytes; any other byte but a space or a dot ends the check.
      i += 3;
    } else if (text[i] == ' ' || text[i] == '.') {
      ++i;
    } else {
      return false;
    }
  }
  return letter;
}

bool looks_like_account_line(const OcrLine& line) {
  if (line.words.size() != 1) return false;
  const std::string& w = line.words.front().text;
  const auto digits = std::count_if(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits >= 4 && std::count(w.begin(), w.end(), '-') >= 2 && !has_thai(w);
}

bool looks_like_account(const std::string& text) {
  static const std::regex account("[0-9xX]+(-[0-9xX]+){2,}");
  const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Example: "123-xxx-4567" passes, "123-%x-4567" fails on the percent sign, and "xx-xx-x1" has
  // too few digits.
  return digits >= 4 && std::regex_match(text, account);
}

bool looks_like_reference(const std::string& text) {
  return text.size() >= 6 && text.size() <= 40 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

std::string agreed_reading(const std::vector<std::string>& readings) {
  for (size_t i = 0; i < readings.size(); ++i)
    if (!readings[i].empty() && std::count(readings.begin() + static_cast<std::ptrdiff_t>(i) + 1, readings.end(), readings[i]) > 0)
      return readings[i];
  for (const auto& r : readings)
    if (!r.empty()) return r;
  return {};
}

bool looks_like_label(const std::string& text) {
  const std::string t = trimmed(text);
  return t.size() > 1 && t.back() == ':';
}

bool looks_like_latin_words(const std::string& text) {
  const auto letters = std::count_if(text.begin(), text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
  // Tabs, line feeds and every byte of a multi-byte UTF-8 character fall outside ' ' to '~', so
  // any Thai fails.
  return letters >= 3 && std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

OcrBox grown(const OcrBox& box, int margin, int width, int height) {
  // Right and bottom are exclusive, so clamping them to width and height keeps the box inside: {5,
  // 5, 20, 20} grown by 10 in 25 by 25 is {0, 0, 25, 25}.
  return OcrBox{std::max(0, box.left - margin), std::max(0, box.top - margin), std::min(width, box.right + margin),
                std::min(height, box.bottom + margin)};
}

size_t replace_line(std::string& text, const std::string& line, const std::string& replacement, size_t from) {
  for (size_t at = text.find(line, from); at != std::string::npos; at = text.find(line, at + 1)) {
    const size_t end = at + line.size();
    // A match counts only if it starts a line and ends one, or ends the text, so a line that is
    // part of a longer line is passed over.
    const bool whole = (at == 0 || text[at - 1] == '\n') && (end == text.size() || text[end] == '\n');
    if (!whole) continue;
    text.replace(at, line.size(), replacement);
    // The returned position lets a further call replace the next equal line.
    return at + replacement.size();
  }
  return from;
}

}  // namespace tavelon
