/*
 * Gives the dictionary tests files to work on. Constructing DictionaryDir makes the directory and
 * resets the settings but writes no dictionary: a test adds what it needs through Main and
 * Personal, as encoded entries or as raw bytes when the file is to be damaged.
 */
#pragma once
// A program directory C:\KORVANE on a temporary drive with a small main
// dictionary and a personal one, the dictionaries pointed at them.
#include <string>
#include <string_view>
#include <vector>

#include "dos/codepage.h"
#include "settings/settings.h"
#include "support/temp_drives.h"
#include "translation/dictionary.h"
#include "translation/dictionary_format.h"

namespace testing_support {

using namespace dos::literals;

// Sorted by key, since a lookup stops at the first greater word. The odd entries are cases too: an
// empty translation, a word that translates to itself, a key of exactly 20 characters, and no word
// under W or X.
inline std::vector<translation::DictionaryEntry> SmallMainEntries() {
    return {
        {"ABANDON", "abandonner"},
        {"CAT", "chat"},
        {"CATALOGUE", "catalogue"},
        {"CATS", "chats"},
        {"DOS", "DOS"},
        {"EMPTY", ""},
        {"HELLO", "bonjour"},
        {"INTERNATIONALISATION", "internationalisation"},
        {"ZEBRA", std::string("z\x8A" "bre")},
    };
}

inline std::string PersonalFile(const std::vector<translation::DictionaryEntry>& entries) {
    std::string bytes;
    for (const auto& e : entries) {
        auto record = translation::EncodePersonalRecord(e);
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

class DictionaryDir {
public:
    explicit DictionaryDir(std::string_view readOnly = "") : drives_("C", {}, readOnly) {
        drives_.MakeDir('C', "KORVANE");
        translation::SetDictionaryFiles("C:\\KORVANE\\KORV.DIC", "C:\\KORVANE\\PERSO.DIC");
        // A test may switch translationColour off; the reset keeps that from reaching the next
        // one.
        settings::Current() = settings::Settings{};
    }
    // The body runs before drives_ is destroyed, so the dictionary is closed while its drive still
    // exists.
    ~DictionaryDir() { translation::CloseMainDictionary(); }

    void Main(const std::string& bytes) const { drives_.MakeFile('C', "KORVANE/KORV.DIC", bytes); }
    void Main(const std::vector<translation::DictionaryEntry>& entries) const {
        Main(translation::EncodeMainDictionary(entries));
    }
    void Personal(const std::string& bytes) const { drives_.MakeFile('C', "KORVANE/PERSO.DIC", bytes); }
    std::string PersonalBytes() const {
        std::string bytes;
        (void)dos::ReadWholeFile("C:\\KORVANE\\PERSO.DIC", bytes);   // empty while there is none
        return bytes;
    }
    const TempDrives& Drives() const { return drives_; }

private:
    TempDrives drives_;
};

}  // namespace testing_support
