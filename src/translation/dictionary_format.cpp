/*
 * Turns dictionary entries into the bytes of the two dictionary files and looks keys up in those
 * bytes. The main file is written in one pass over sorted entries, and its letter index is filled
 * in last, once the offsets are known. A search goes from the index slot of the key's first letter
 * through CompareEntry, entry by entry, and decodes the one that matches. A stored character
 * depends on where its field lies, so a field can't be moved without encoding it again. The
 * personal file is plain fixed records, searched from the front.
 */
#include "translation/dictionary_format.h"

#include <algorithm>

#include "tui/text.h"

namespace translation {

namespace {

uint8_t Byte(std::string_view file, uint32_t at) { return static_cast<uint8_t>(file[at]); }

// Little-endian; the caller makes sure that four bytes lie at `at`. The cast on the top byte keeps
// its shift unsigned, since a promoted int would take a byte of 128 or more into its sign bit.
uint32_t ReadU32(std::string_view file, uint32_t at) {
    return Byte(file, at) | Byte(file, at + 1) << 8 | Byte(file, at + 2) << 16 | static_cast<uint32_t>(Byte(file, at + 3)) << 24;
}

void PutU32(std::string& out, uint32_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(value >> (8 * i));
}

// One shifted field whose length byte goes at the end of out.
void PutField(std::string& out, std::string_view text) {
    // Taken before the length byte is appended, because GetField unshifts with that byte's own
    // offset. With p = 138, a first character 'A' (65) is stored as 65 + 138 - 1 = 202, and read
    // back as 202 - 138 + 1 = 65.
    auto p = static_cast<uint32_t>(out.size());
    text = text.substr(0, kFieldMax);
    out += static_cast<char>(text.size());
    for (size_t k = 1; k <= text.size(); ++k) out += static_cast<char>(Shift(static_cast<uint8_t>(text[k - 1]), p, k));
}

// The field whose length byte lies at p; false when it leaves the file or the format.
bool GetField(std::string_view file, uint32_t p, std::string& text) {
    if (p >= file.size()) return false;
    size_t n = Byte(file, p);
    // The test on p above keeps this subtraction from wrapping. A field may end exactly at the end
    // of the file.
    if (n > kFieldMax || file.size() - p - 1 < n) return false;
    text.resize(n);
    for (size_t k = 1; k <= n; ++k) text[k - 1] = static_cast<char>(Unshift(Byte(file, p + static_cast<uint32_t>(k)), p, k));
    return true;
}

// A PERSO.DIC field: a length byte and 20 bytes, stored as they are.
bool GetPlainField(std::string_view record, size_t at, std::string& text) {
    // Callers pass a full 42-byte record and 0 or 21 for `at`, so even 20 characters stay inside:
    // 21 + 1 + 20 = 42.
    size_t n = static_cast<uint8_t>(record[at]);
    if (n > kFieldMax) return false;
    text.assign(record.substr(at + 1, n));
    return true;
}

}  // namespace

std::string MainDictionaryHeader() {
    std::string header(kDictionaryTitle);
    header += dictionarySignature;
    header += static_cast<char>(kHeaderEnd);
    return header;
}

std::string DictionaryKey(std::string_view word) { return tui::UpperFold(word.substr(0, kFieldMax)); }

std::string EncodeMainDictionary(std::span<const DictionaryEntry> sorted) {
    std::string out = MainDictionaryHeader();
    // Room for the 26 offsets, so that the first field is shifted for its final place at 138.
    out.resize(kFirstEntry, '\0');
    std::array<uint32_t, 26> first{};
    std::array<bool, 26> seen{};
    for (const DictionaryEntry& e : sorted) {
        // An entry that starts with no letter A to Z is written but gets no index slot, and
        // LetterStart refuses such a key.
        char c = e.english.empty() ? '\0' : e.english[0];
        if (c >= 'A' && c <= 'Z' && !seen[c - 'A']) {
            seen[c - 'A'] = true;
            first[c - 'A'] = static_cast<uint32_t>(out.size());
        }
        PutField(out, e.english);
        PutField(out, e.translation);
    }
    // A letter without words points at the next letter that has some, or at the end.
    auto next = static_cast<uint32_t>(out.size());
    // Walking from Z down carries the nearest later start along. With words under B and D only, E
    // to Z point at the end of the file, C at D's first entry and A at B's.
    for (int i = 25; i >= 0; --i) {
        if (seen[i]) next = first[i];
        PutU32(out, kHeaderSize + 4 * static_cast<uint32_t>(i), next);
    }
    return out;
}

bool HasMainHeader(std::string_view file) { return file.substr(0, kHeaderSize) == MainDictionaryHeader(); }

bool LetterStart(std::string_view file, char letter, uint32_t& position) {
    // The size test covers the whole index, whose last slot ends at byte 137. The offset read from
    // it is not checked here; CompareEntry and DecodeEntry do that.
    if (letter < 'A' || letter > 'Z' || file.size() < kFirstEntry) return false;
    position = ReadU32(file, kHeaderSize + 4 * static_cast<uint32_t>(letter - 'A'));
    return true;
}

// `next` is set only on success, but `entry` may already be partly overwritten when this returns
// false.
bool DecodeEntry(std::string_view file, uint32_t position, DictionaryEntry& entry, uint32_t& next) {
    if (!GetField(file, position, entry.english)) return false;
    uint32_t second = position + 1 + static_cast<uint32_t>(entry.english.size());
    if (!GetField(file, second, entry.translation)) return false;
    next = second + 1 + static_cast<uint32_t>(entry.translation.size());
    return true;
}

// Both length bytes are checked before any character is compared, so a cut-off entry ends the scan
// even if its English word would match.
bool CompareEntry(std::string_view file, uint32_t position, std::string_view key, int& order, uint32_t& next) {
    if (position >= file.size()) return false;
    size_t n = Byte(file, position);
    uint32_t second = position + 1 + static_cast<uint32_t>(n);
    if (n > kFieldMax || second >= file.size()) return false;
    size_t m = Byte(file, second);
    if (m > kFieldMax || file.size() - second - 1 < m) return false;
    next = second + 1 + static_cast<uint32_t>(m);
    order = 0;
    size_t common = std::min(n, key.size());
    for (size_t k = 1; k <= common && order == 0; ++k) {
        uint8_t c = Unshift(Byte(file, position + static_cast<uint32_t>(k)), position, k);
        order = static_cast<int>(c) - static_cast<int>(static_cast<uint8_t>(key[k - 1]));
    }
    // When the common part is equal the shorter word is smaller: CAT against the key CATS gives -1
    // and the scan goes on, CATS against the key CAT gives 1 and ends it.
    if (order == 0) order = n < key.size() ? -1 : n > key.size() ? 1 : 0;
    return true;
}

bool FindInMain(std::string_view file, std::string_view key, std::string& translation) {
    return ScanForKey(file, key, translation, [](uint32_t) {});
}

std::array<uint8_t, kPersonalRecordSize> EncodePersonalRecord(const DictionaryEntry& entry) {
    std::array<uint8_t, kPersonalRecordSize> record{};
    auto put = [&](size_t at, std::string_view text) {
        text = text.substr(0, kFieldMax);
        record[at] = static_cast<uint8_t>(text.size());
        std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(at + 1));
    };
    put(0, entry.english);
    put(21, entry.translation);
    return record;
}

bool FindInPersonal(std::string_view file, std::string_view key, std::string& translation) {
    std::string english;
    // `at` grows only after a full record was there, so it never passes the size and the
    // subtraction can't wrap. The first record that matches wins.
    for (size_t at = 0; file.size() - at >= kPersonalRecordSize; at += kPersonalRecordSize) {
        std::string_view record = file.substr(at, kPersonalRecordSize);
        if (GetPlainField(record, 0, english) && english == key && GetPlainField(record, 21, translation)) return true;
    }
    return false;
}

std::string MatchCapital(std::string_view translation, std::string_view word) {
    std::string out(translation);
    // Only plain a to z is raised: "chat" for "Cat" becomes "Chat", while a translation that
    // starts with an accented byte stays as it is.
    if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z' && !out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

}  // namespace translation
