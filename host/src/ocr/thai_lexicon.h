// Thai words the recognizer misread by one look-alike letter, put right with a dictionary.
// Loopless Thai type makes some letters nearly twins (ด and ค, ญ and ณ): the recognizer
// reads "ใจดี" as "ใจคี" or "บุญมา" as "บุณมา". A run of Thai letters that does not split
// into dictionary words, but does with one such letter swapped (or one of a twin pair read
// twice dropped), is taken in that form; so is one that splits only into far more words
// than such a form. The dictionary is libthai's word-break dictionary (Debian's
// libthai-data), a general Thai lexicon.
#pragma once

#include <optional>
#include <string>
#include <vector>

typedef struct _Trie Trie;

namespace tavelon {

class ThaiLexicon {
 public:
  // Loaded from a libdatrie file; knows no words when it cannot be read.
  explicit ThaiLexicon(const std::string& trie_file);
  // Made of the given words (UTF-8).
  explicit ThaiLexicon(const std::vector<std::string>& words);
  ~ThaiLexicon();
  ThaiLexicon(const ThaiLexicon&) = delete;
  ThaiLexicon& operator=(const ThaiLexicon&) = delete;

  // libthai's dictionary, loaded on first use (LIBTHAI_DICTDIR, else /usr/share/libthai).
  static const ThaiLexicon& system();

  bool empty() const { return trie_ == nullptr; }
  // The fewest dictionary words `word` splits into with nothing left over; none when it
  // does not split.
  std::optional<int> pieces(const std::u32string& word) const;

 private:
  Trie* trie_ = nullptr;
};

// The text with each run of Thai letters that is no run of dictionary words (or splits
// into at least two more words) replaced by the one form, a single look-alike change
// away, that splits into the fewest (none when two forms tie). Everything else stays.
std::string with_lookalikes_repaired(const std::string& text, const ThaiLexicon& lexicon);

}  // namespace tavelon
