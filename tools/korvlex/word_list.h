#pragma once
// KORVLEX's input: word lists of one "english<TAB>french" pair a line in
// UTF-8, turned into the entries of a main dictionary.
#include <string>
#include <string_view>
#include <vector>

#include "translation/dictionary_format.h"

namespace korvlex {

// UTF-8 to the code page 850 bytes that the screen's code page 437 shows
// alike; accented capitals that only code page 850 has lose their accent, the
// ligatures are spelt out. False when a character has no such byte.
bool ToDictionaryBytes(std::string_view utf8, std::string& bytes);

struct ListStats {
    int lines = 0, kept = 0, duplicates = 0, unusable = 0;
};

// Adds the pairs of one list whose key is not in `entries` yet, so that a list
// read earlier wins. The English word is folded and cut to 20 characters, the
// translation cut to 20. Blank lines and lines starting with "#" are comments;
// a pair is unusable when a side cannot be converted or the key cannot be
// looked up (empty, not starting with A to Z, or holding a byte that ends a
// word in a description).
void AddWordList(std::string_view text, std::vector<translation::DictionaryEntry>& entries, ListStats& stats);

// Sorted by English word as the file needs them.
void SortEntries(std::vector<translation::DictionaryEntry>& entries);

}  // namespace korvlex
