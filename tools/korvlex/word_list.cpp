/*
 * Converts word lists to dictionary entries and puts them in order. AddWordList is called once per
 * list on the same vector: it converts both sides of a pair with ToDictionaryBytes, folds the
 * English side into a key and appends the pair if that key is new. SortEntries comes after the
 * last list. Each counted line ends as kept, duplicate or unusable, so those three add up to the
 * lines.
 */
#include "word_list.h"

#include <algorithm>
#include <unordered_set>

#include "dos/codepage.h"

namespace korvlex {

namespace {

// Where code pages 437 and 850 put the same letter.
bool SharedByte(int b) {
    // The gaps are bytes on which the pages differ: 0x9B is a cent sign in 437 but "ø" in 850.
    return b < 0x80 || (b >= 0x80 && b <= 0x9A) || b == 0x9C || (b >= 0x9F && b <= 0xA8) || (b >= 0xAA && b <= 0xAF) ||
           b == 0xE1 || b == 0xE6 || b == 0xF8 || b == 0xFF;
}

// Null sends the character on to the code page lookup. "É" is not listed because code page 437 has
// it.
const char* Spelt(char32_t u) {
    switch (u) {
        case U'À': case U'Â': case U'Á': case U'Ã': return "A";
        case U'È': case U'Ê': case U'Ë': return "E";
        case U'Î': case U'Ï': case U'Í': case U'Ì': return "I";
        case U'Ô': case U'Ó': case U'Ò': case U'Õ': return "O";
        case U'Ù': case U'Û': case U'Ú': return "U";
        case U'Œ': return "OE";
        case U'œ': return "oe";
        case U'‐': case U'‑': case U'–': case U'—': return "-";
        case U'’': case U'‘': return "'";
        case U'\u00A0': return " ";
        default: return nullptr;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool UsableKey(std::string_view key) {
    if (key.empty() || key[0] < 'A' || key[0] > 'Z') return false;
    return std::all_of(key.begin(), key.end(), [](char c) { return translation::IsWordByte(static_cast<uint8_t>(c)); });
}

}  // namespace

bool ToDictionaryBytes(std::string_view utf8, std::string& bytes) {
    bytes.clear();
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = dos::DecodeUtf8(utf8, i);
        if (const char* s = Spelt(u)) {
            bytes += s;
            continue;
        }
        // Control characters are refused before the lookup, so a second tab inside the translation
        // makes the pair unusable.
        int b = u < 0x20 ? -1 : dos::UnicodeToCp437(u);
        if (b < 0 || !SharedByte(b)) return false;
        bytes += static_cast<char>(b);
    }
    return true;
}

void AddWordList(std::string_view text, std::vector<translation::DictionaryEntry>& entries, ListStats& stats) {
    // Rebuilt from the entries on each call, which catches words of earlier lists as well as
    // repeats within this one.
    std::unordered_set<std::string> keys;
    for (const auto& e : entries) keys.insert(e.english);
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        ++stats.lines;
        size_t tab = line.find('\t');
        std::string english, french;
        if (tab == std::string_view::npos || !ToDictionaryBytes(Trim(line.substr(0, tab)), english) ||
            !ToDictionaryBytes(Trim(line.substr(tab + 1)), french)) {
            ++stats.unusable;
            continue;
        }
        std::string key = translation::DictionaryKey(english);
        if (!UsableKey(key)) {
            ++stats.unusable;
            continue;
        }
        if (!keys.insert(key).second) {
            ++stats.duplicates;
            continue;
        }
        // Cutting after the conversion is what makes this correct: each character is one byte by
        // now, so no UTF-8 sequence can be split.
        french.resize(std::min(french.size(), translation::kFieldMax));
        entries.push_back({key, french});
        ++stats.kept;
    }
}

void SortEntries(std::vector<translation::DictionaryEntry>& entries) {
    // Views of char compare as unsigned bytes, so accented letters (0x80 and up) sort after A to
    // Z.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::string_view(a.english) < std::string_view(b.english);
    });
}

}  // namespace korvlex
