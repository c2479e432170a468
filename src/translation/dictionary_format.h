#pragma once
// The two dictionary files, as bytes: KORV.DIC, the sorted main dictionary
// with its letter index and shifted fields, and PERSO.DIC, the personal
// dictionary of 42-byte records. The program reads them; the builder KORVLEX
// writes the main one with the same header and layout.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace translation {

constexpr std::string_view kDictionaryTitle = "DICTIONNAIRE - V1.2";
constexpr std::string_view dictionarySignature = "LEXIQUE KORV94";
static_assert(dictionarySignature.size() == 14);
constexpr uint8_t kHeaderEnd = 26;                 // Ctrl-Z after the signature
constexpr uint32_t kHeaderSize = 34;               // title, signature, Ctrl-Z
constexpr uint32_t kLetterIndexSize = 26 * 4;
constexpr uint32_t kFirstEntry = kHeaderSize + kLetterIndexSize;   // 138
constexpr size_t kFieldMax = 20;                   // characters of a word or a translation
constexpr size_t kPersonalRecordSize = 42;

struct DictionaryEntry {
    std::string english;        // folded, as UpperFold gives it
    std::string translation;    // as typed
    bool operator==(const DictionaryEntry&) const = default;
};

// The 34 bytes every main dictionary begins with.
std::string MainDictionaryHeader();

// The bytes that make up a word of a description: digits, the at sign,
// letters and every byte from 128 up; any other byte ends a word.
constexpr bool IsWordByte(uint8_t c) {
    return (c >= '0' && c <= '9') || c == '@' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128;
}

// The lookup key of a word: its first 20 characters, accent-folded upper case.
std::string DictionaryKey(std::string_view word);

// A field's character k (1 for the first) as stored when its length byte lies at offset p.
inline uint8_t Shift(uint8_t c, uint32_t p, size_t k) { return static_cast<uint8_t>(c + p - k); }
inline uint8_t Unshift(uint8_t stored, uint32_t p, size_t k) { return static_cast<uint8_t>(stored - p + k); }

// The whole main dictionary for entries already sorted by their English word
// (byte order, shorter first), each field at most 20 characters.
std::string EncodeMainDictionary(std::span<const DictionaryEntry> sorted);

// Reading a main dictionary held in memory. Nothing is read outside `file`:
// an entry that runs past its end, or whose length byte is above 20, ends the
// data just as the end of the file does.
bool HasMainHeader(std::string_view file);
// Where the entries of a first letter begin; a key that starts with no letter
// A to Z has none, and neither has an index too short to read.
bool LetterStart(std::string_view file, char letter, uint32_t& position);
// The entry at position, and the position just behind it; false when there is no entry there.
bool DecodeEntry(std::string_view file, uint32_t position, DictionaryEntry& entry, uint32_t& next);

// The English word of the entry at position compared with key without
// unshifting it into a copy: below, equal to or above 0 as the word is smaller
// than, equal to or greater than the key; `next` is the position of the
// following entry. False when there is no entry there.
bool CompareEntry(std::string_view file, uint32_t position, std::string_view key, int& order, uint32_t& next);

// The scan of one key: from its letter's first entry, entry by entry, until the
// key, a greater word or the end of the data. `visit` sees the offset of every
// entry read, the last one included. True when the key was found.
template <typename Visit>
bool ScanForKey(std::string_view file, std::string_view key, std::string& translation, Visit&& visit) {
    uint32_t position = 0;
    if (key.empty() || !LetterStart(file, key[0], position)) return false;
    int order = 0;
    for (uint32_t next = 0; CompareEntry(file, position, key, order, next); position = next) {
        visit(position);
        if (order == 0) {
            DictionaryEntry entry;
            if (!DecodeEntry(file, position, entry, next)) return false;
            translation = entry.translation;
            return true;
        }
        if (order > 0) return false;
    }
    return false;
}
bool FindInMain(std::string_view file, std::string_view key, std::string& translation);

// PERSO.DIC: one record, and the search of a whole file's bytes. A record whose
// length byte is above 20 is passed over; an unfinished last record is not read.
std::array<uint8_t, kPersonalRecordSize> EncodePersonalRecord(const DictionaryEntry& entry);
bool FindInPersonal(std::string_view file, std::string_view key, std::string& translation);

// The translation with its first letter raised when the word began with a capital A to Z.
std::string MatchCapital(std::string_view translation, std::string_view word);

}  // namespace translation
