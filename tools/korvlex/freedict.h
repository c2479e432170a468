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

// The regular plural of each pair of a word list whose English word does not
// end as adverbs, adjectives and verb forms do (ly, ed, ing, ous, s...) and
// whose translation is one French word in small letters that does not end as
// an infinitive does (er, ir, re), so most likely a noun:
// "barrel<TAB>tonneau" gives "barrels<TAB>tonneaux". Merged after the lists it
// comes from, it never replaces a form they have.
std::string PluralForms(std::string_view wordList);

}  // namespace korvlex
