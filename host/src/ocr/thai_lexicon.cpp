#include "ocr/thai_lexicon.h"

#include <datrie/trie.h>
#include <glib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

namespace tavelon {

namespace {

// What the recognizer mistakes for each other in loopless type: letters that differ by
// a small stroke; ฐ, whose tail below reads as the vowel sign u under ช; and จ, whose
// round body it sometimes reads as a second letter อ.
constexpr std::pair<std::u32string_view, std::u32string_view> kTwins[] = {
    {U"ด", U"ค"}, {U"ญ", U"ณ"}, {U"ฐ", U"ชู"}, {U"จ", U"จอ"}};

constexpr char32_t kNikhahit = U'\u0E4D', kSaraAa = U'\u0E32', kSaraAm = U'\u0E33';

// Thai letters, vowels and marks (not digits or symbols): U+0E01 to U+0E4E.
bool is_thai_letter(char32_t c) { return c >= 0x0E01 && c <= 0x0E4E && c != 0x0E3F; }

// UTF-8 to code points through GLib; an invalid text gives nothing (and is left as it was).
std::optional<std::u32string> decoded(const std::string& s) {
  glong n = 0;
  gunichar* ucs = g_utf8_to_ucs4(s.data(), static_cast<glong>(s.size()), nullptr, &n, nullptr);
  if (!ucs) return std::nullopt;
  std::u32string out(ucs, ucs + n);
  g_free(ucs);
  return out;
}

std::string encoded(const std::u32string& s) {
  gchar* utf8 = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(s.data()), static_cast<glong>(s.size()), nullptr, nullptr, nullptr);
  std::string out = utf8 ? utf8 : "";
  g_free(utf8);
  return out;
}

// The word as the dictionary spells it: the recognizer writes sara am as nikhahit and sara aa.
std::u32string dictionary_form(const std::u32string& w) {
  std::u32string out;
  for (size_t i = 0; i < w.size(); ++i) {
    if (w[i] == kNikhahit && i + 1 < w.size() && w[i + 1] == kSaraAa) {
      out.push_back(kSaraAm);
      ++i;
    } else {
      out.push_back(w[i]);
    }
  }
  return out;
}

// The forms one look-alike change away: one letter (or two) swapped for its twin, or one
// of two single-letter twins side by side dropped (the recognizer gave both readings).
std::vector<std::u32string> lookalike_forms(const std::u32string& w) {
  std::vector<std::u32string> forms;
  const std::u32string_view view(w);
  for (size_t i = 0; i < w.size(); ++i) {
    for (const auto& [a, b] : kTwins) {
      for (const auto& [read, meant] : {std::pair{a, b}, std::pair{b, a}}) {
        if (view.substr(i, read.size()) != read) continue;
        forms.push_back(std::u32string(w).replace(i, read.size(), meant));
        if (read.size() == 1 && meant.size() == 1 && view.substr(i + 1, 1) == meant) {
          forms.push_back(std::u32string(w).erase(i, 1));
          forms.push_back(std::u32string(w).erase(i + 1, 1));
        }
      }
    }
  }
  return forms;
}

// A run that splits into words stays unless a form splits into at least this many fewer:
// the misread "ประเสริชู" splits into three short words, "ประเสริฐ" is one.
constexpr int kFewerWords = 2;

std::u32string repaired(const std::u32string& run, const ThaiLexicon& lexicon) {
  const auto own = lexicon.pieces(dictionary_form(run));
  if (own && *own <= kFewerWords) return run;
  std::optional<std::u32string> best;
  int best_pieces = INT_MAX;
  bool tie = false;
  for (const auto& form : lookalike_forms(run)) {
    const auto n = lexicon.pieces(dictionary_form(form));
    if (!n || (best && form == *best)) continue;
    if (*n < best_pieces) {
      best = form;
      best_pieces = *n;
      tie = false;
    } else if (*n == best_pieces) {
      tie = true;
    }
  }
  if (!best || tie || (own && best_pieces > *own - kFewerWords)) return run;
  return *best;
}

}  // namespace

ThaiLexicon::ThaiLexicon(const std::string& trie_file) {
  if (std::filesystem::exists(trie_file)) trie_ = trie_new_from_file(trie_file.c_str());
}

ThaiLexicon::ThaiLexicon(const std::vector<std::string>& words) {
  AlphaMap* map = alpha_map_new();
  alpha_map_add_range(map, 0x0E01, 0x0E5B);
  trie_ = trie_new(map);
  alpha_map_free(map);
  for (const auto& word : words) {
    const std::u32string w = decoded(word).value_or(std::u32string());
    std::vector<AlphaChar> key(w.begin(), w.end());
    key.push_back(0);
    trie_store(trie_, key.data(), 1);
  }
}

ThaiLexicon::~ThaiLexicon() {
  if (trie_) trie_free(trie_);
}

const ThaiLexicon& ThaiLexicon::system() {
  static const ThaiLexicon lexicon([] {
    const char* dir = std::getenv("LIBTHAI_DICTDIR");
    return std::string(dir && *dir ? dir : "/usr/share/libthai") + "/thbrk.tri";
  }());
  return lexicon;
}

std::optional<int> ThaiLexicon::pieces(const std::u32string& word) const {
  if (!trie_ || word.empty()) return std::nullopt;
  // fewest[i]: the fewest words the first i letters split into.
  std::vector<int> fewest(word.size() + 1, INT_MAX);
  fewest[0] = 0;
  std::unique_ptr<TrieState, void (*)(TrieState*)> state(trie_root(trie_), trie_state_free);
  for (size_t i = 0; i < word.size(); ++i) {
    if (fewest[i] == INT_MAX) continue;
    trie_state_rewind(state.get());
    for (size_t j = i; j < word.size() && trie_state_walk(state.get(), word[j]); ++j)
      if (trie_state_is_terminal(state.get())) fewest[j + 1] = std::min(fewest[j + 1], fewest[i] + 1);
  }
  if (fewest.back() == INT_MAX) return std::nullopt;
  return fewest.back();
}

std::string with_lookalikes_repaired(const std::string& text, const ThaiLexicon& lexicon) {
  if (lexicon.empty()) return text;
  const auto maybe_in = decoded(text);
  if (!maybe_in) return text;
  const std::u32string& in = *maybe_in;
  std::u32string out;
  for (size_t i = 0; i < in.size();) {
    if (!is_thai_letter(in[i])) {
      out.push_back(in[i++]);
      continue;
    }
    size_t end = i;
    while (end < in.size() && is_thai_letter(in[end])) ++end;
    // Letters between dots are abbreviations ("ม.ค.", "น.ส."), no dictionary words.
    const bool abbreviation = (i > 0 && in[i - 1] == U'.') || (end < in.size() && in[end] == U'.');
    out += abbreviation ? in.substr(i, end - i) : repaired(in.substr(i, end - i), lexicon);
    i = end;
  }
  return encoded(out);
}

}  // namespace tavelon
