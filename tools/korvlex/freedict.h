#pragma once
// Debian's FreeDict English-French dictionary (dictd format: an index of
// "headword<TAB>offset<TAB>length" lines, offsets and lengths in base 64, over
// the decompressed text) turned into a word list of one pair a line.
#include <string>
#include <string_view>

namespace korvlex {

// The translation to keep from an entry's text (its headword line, then one
// line per sense, "1. a, b" or "a, b"): the first alternative, senses in
// order, of at most 20 characters once parenthesised remarks are dropped;
// empty when none fits.
std::string ChooseTranslation(std::string_view entryText);

// "english<TAB>french" lines for every headword of one word, headwords in
// small letters before capitalised ones so that a common noun wins over a name.
std::string FreeDictWordList(std::string_view index, std::string_view text);

}  // namespace korvlex
