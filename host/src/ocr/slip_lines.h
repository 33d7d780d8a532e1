// Which lines of a first reading of a slip are worth a second, narrower look, and how
// that look's answers go back into the text. Four kinds of line are:
// - the date line (day, month, four-digit year, time): read again on its own with the
//   Thai model alone, which keeps the month's Thai letters that the mixed reading often
//   turns into Latin look-alikes ("s.A." for "ธ.ค."), and its time with digits only;
// - a "label: value" line whose value has the shape of a transaction reference: the
//   label read again on its own line, the value with the Latin model and letters and
//   digits only, where the mixed reading turns Latin letters into Thai ones; the value
//   is read at three sizes and what two readings agree on is taken, since a single
//   reading of small or compressed type often slips on one character.
// - a line that begins in Thai with words of Latin letters (or a short bare number) in
//   it: where the mixed reading gives a Thai name Latin look-alikes ("UCU", "(a", "704"),
//   those words read again with the Thai model alone.
// - a line that is an account number alone: read again with the Latin model and digits,
//   x and dashes only, where the mixed reading gives masking x as "%" or ">" and
//   confuses 0 and 9 in small type.
// (Lines on a header band are a fifth kind, found by the picture's rows, not by shape.)
// Only shapes are judged here, no words of any bank.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavelon {

struct OcrBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive

  int height() const { return bottom - top; }
};

struct OcrWord {
  std::string text;
  OcrBox box;
  float confidence = 0;  // the recognizer's, 0 to 100
};

struct OcrLine {
  std::string text;  // as in the reading's full text, without the line feed
  std::vector<OcrWord> words;
};

// The two parts of a reference line: its label up to and including the colon, and the value.
struct ReferenceLine {
  std::string label;  // line text up to and including the last colon
  std::string value;  // line text after it, trimmed
  OcrBox label_box;
  OcrBox value_box;
};

// The box around the words from `first` up to `last` (at least one word).
OcrBox box_around(std::vector<OcrWord>::const_iterator first, std::vector<OcrWord>::const_iterator last);

// Whether the text reads as a date with a time: 1-2 digits, a short month token, a
// four-digit year, a dash and hh:mm (or hh.mm), spaces anywhere.
bool looks_like_date_line(const std::string& text);

// The date line as read with its month token (the text between the day and the year)
// taken from `again`, a second reading of the same line; `again` itself when the first
// reading has no such token, the first reading when `again` has none.
std::string with_month_of(const std::string& line, const std::string& again);

// Whether a word is a time of day as printed on slips: h:mm or hh:mm (or with a dot).
bool looks_like_time(const std::string& text);

// The line with its last time (h:mm, hh:mm, or with a dot) replaced by `time`.
std::string with_time_of(const std::string& line, const std::string& time);

// The line split at its last colon when what follows could be a reference: at least six
// characters without spaces, beginning with an ASCII letter or digit, and none of the
// characters amounts, dates, times and account numbers are written with (. , - : /).
std::optional<ReferenceLine> reference_line(const OcrLine& line);

// The words of a line that begins with a Thai letter from its first to its last word of
// Latin letters without digits or Thai ones, or of one to three digits alone (a misread
// Thai word); none in other lines.
struct WordSpan {
  size_t first = 0, last = 0;  // words [first, last)
};
std::optional<WordSpan> latin_words_in_thai_line(const OcrLine& line);

// The line's text with the words of `span` replaced by `replacement`; the text as it was
// when the words cannot be found in it.
std::string with_words_replaced(const OcrLine& line, const WordSpan& span, const std::string& replacement);

// Whether a second reading of some words is Thai text: Thai letters, spaces and dots only,
// at least one letter.
bool looks_like_thai_words(const std::string& text);

// Whether a line is an account number alone, as first read: one word of at least four
// digits and two dashes, the rest masking letters or what the recognizer made of them.
bool looks_like_account_line(const OcrLine& line);

// Whether a second reading of an account number is one: groups of digits or x joined by
// at least two dashes, with at least four digits.
bool looks_like_account(const std::string& text);

// Whether a second reading of a reference value is one: 6 to 40 ASCII capitals or digits.
bool looks_like_reference(const std::string& text);

// The reading at least two of `readings` agree on; else the first that is not empty
// (empty when all are). Empty readings (ones that failed their check) never count.
std::string agreed_reading(const std::vector<std::string>& readings);

// Whether a second reading of a label is one: text ending in a colon.
bool looks_like_label(const std::string& text);

// Whether a reading is Latin words: printable ASCII only, with at least three letters.
bool looks_like_latin_words(const std::string& text);

// The box grown by `margin` on every side, kept inside a picture of the given size.
OcrBox grown(const OcrBox& box, int margin, int width, int height);

// The text with the first whole line equal to `line` at or after `from` replaced by
// `replacement`; the position after the replacement (or `from` when no line matched).
size_t replace_line(std::string& text, const std::string& line, const std::string& replacement, size_t from = 0);

// Leading and trailing white space (ASCII) removed.
std::string trimmed(const std::string& text);

}  // namespace tavelon
