// The two dictionary readers on any bytes: KORV.DIC (letter index, shifted
// fields, the scan for a key) and PERSO.DIC (42-byte records). Whatever the
// file holds, no read leaves it and no field is longer than 20 characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "translation/dictionary_format.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void ReadMain(std::string_view file, std::string_view key) {
    std::string translation;
    if (translation::FindInMain(file, key, translation)) Check(translation.size() <= translation::kFieldMax);
    translation::DictionaryEntry entry;
    uint32_t position = translation::kFirstEntry, next = 0;
    for (int n = 0; n < 4096 && translation::DecodeEntry(file, position, entry, next); ++n, position = next) {
        Check(entry.english.size() <= translation::kFieldMax && entry.translation.size() <= translation::kFieldMax);
        Check(next > position && next <= file.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks a key from the keys that reach every branch of the scan.
    static constexpr std::string_view kKeys[] = {"HELLO", "A", "ZZZZZZZZZZZZZZZZZZZZ", "9LIVES", "\x90" "COLE", ""};
    std::string_view key = kKeys[data[0] % std::size(kKeys)];
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ReadMain(bytes, key);
    // The same bytes behind a valid header, so the fuzzer spends its time on the entries.
    std::string withHeader = translation::MainDictionaryHeader();
    withHeader.append(bytes);
    ReadMain(withHeader, key);
    std::string translation;
    if (translation::FindInPersonal(bytes, key, translation)) Check(translation.size() <= translation::kFieldMax);
    std::string folded = translation::DictionaryKey(bytes);
    Check(folded.size() <= translation::kFieldMax);
    return 0;
}
