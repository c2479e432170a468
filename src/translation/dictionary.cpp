#include "translation/dictionary.h"

#include <optional>
#include <vector>

#include "dos/codepage.h"
#include "dos/files.h"
#include "settings/settings.h"
#include "tui/message.h"
#include "tui/text.h"

namespace translation {

namespace {

using namespace dos::literals;

struct Dictionaries {
    std::string mainPath, personalPath;
    dos::File main;
    std::string bytes;     // the whole of KORV.DIC while it is open
    bool dictionaryOpen = false;
    int personalHolds = 0;
    std::optional<std::string> personal;   // PERSO.DIC as read while held; empty when absent
};

Dictionaries& State() {
    static Dictionaries state;
    return state;
}

// Far beyond any real dictionary (a main dictionary of every English word
// takes a few megabytes): a larger file is damaged or not a dictionary, and
// is never read into memory.
constexpr uint32_t kMaxDictionaryBytes = 64u << 20;

// The whole file through one read; false when it cannot be read whole or is
// larger than a dictionary can be.
bool ReadAll(dos::File& file, std::string& bytes) {
    if (file.Size() > kMaxDictionaryBytes) return false;
    bytes.resize(file.Size());
    size_t got = 0;
    if (file.Seek(0) != dos::kOk) return false;
    auto* data = reinterpret_cast<uint8_t*>(bytes.data());
    if (file.Read({data, bytes.size()}, got) != dos::kOk || got != bytes.size()) return false;
    return true;
}

// The user's own words come first: an entry of PERSO.DIC stays the one shown
// when a later KORV.DIC gains the same word.
bool FoundInEither(std::string_view key, std::string& translation) {
    return FindPersonalTranslation(key, translation) || FindInMain(State().bytes, key, translation);
}

}  // namespace

void SetDictionaryFiles(std::string_view mainPath, std::string_view personalPath) {
    CloseMainDictionary();
    State().mainPath = mainPath;
    State().personalPath = personalPath;
}

bool OpenMainDictionary() {
    Dictionaries& d = State();
    if (d.dictionaryOpen) return true;
    if (d.main.Open(d.mainPath, dos::OpenMode::Read) == dos::kOk && ReadAll(d.main, d.bytes) && HasMainHeader(d.bytes)) {
        d.dictionaryOpen = true;
        return true;
    }
    (void)d.main.Close();   // only read
    d.bytes.clear();
    tui::Beep();
    return false;
}

bool DictionaryOpen() { return State().dictionaryOpen; }

void CloseMainDictionary() {
    Dictionaries& d = State();
    (void)d.main.Close();   // only read
    d.bytes.clear();
    d.bytes.shrink_to_fit();
    d.dictionaryOpen = false;
}

bool LookUpWord(std::string_view word, std::string& shown) {
    if (!OpenMainDictionary()) return false;
    std::string key = DictionaryKey(word), translation;
    if (key.empty() || !FoundInEither(key, translation)) return false;
    // An entry whose translation is its own key (DOS = DOS) keeps a name of the
    // field as it is stored, in its own case.
    if (translation == key) return false;
    shown = MatchCapital(translation, word);
    return true;
}

std::string TranslateWord(std::string_view word) {
    std::string shown;
    if (!LookUpWord(word, shown)) return std::string(word);
    if (settings::Current().translationColour) return '\1' + shown + '\2';
    return shown;
}

std::vector<TextPiece> TranslatedPieces(std::string_view line) {
    std::vector<TextPiece> pieces = CutPieces(line);
    for (TextPiece& piece : pieces) {
        std::string shown;
        if (piece.kind != PieceKind::Word || !LookUpWord(piece.text, shown)) continue;
        piece.english = std::move(piece.text);
        piece.text = std::move(shown);
        piece.kind = PieceKind::Translated;
    }
    ContractFrench(pieces);
    return pieces;
}

std::string TranslateLine(std::string_view line) {
    return JoinPieces(TranslatedPieces(line), settings::Current().translationColour);
}

std::string_view MainDictionaryBytes() { return State().bytes; }

bool ReadDictionaryEntry(uint32_t position, DictionaryEntry& entry, uint32_t& next) {
    return DecodeEntry(State().bytes, position, entry, next);
}

namespace {

// The whole of PERSO.DIC; empty when it cannot be read, with a short beep
// when it is there but too large to be a dictionary.
std::string ReadPersonal() {
    dos::File file;
    std::string bytes;
    if (file.Open(State().personalPath, dos::OpenMode::Read) != dos::kOk) return bytes;
    if (file.Size() > kMaxDictionaryBytes) tui::Beep();
    if (!ReadAll(file, bytes)) bytes.clear();
    return bytes;
}

}  // namespace

bool FindPersonalTranslation(std::string_view key, std::string& translation) {
    Dictionaries& d = State();
    if (d.personalHolds > 0) {
        if (!d.personal) d.personal = ReadPersonal();
        return FindInPersonal(*d.personal, key, translation);
    }
    return FindInPersonal(ReadPersonal(), key, translation);
}

PersonalDictionaryHeld::PersonalDictionaryHeld() { ++State().personalHolds; }

PersonalDictionaryHeld::~PersonalDictionaryHeld() {
    if (--State().personalHolds == 0) State().personal.reset();
}

bool AppendPersonalEntry(const DictionaryEntry& entry) {
    const std::string& path = State().personalPath;
    State().personal.reset();
    dos::File file;
    int rc = file.Open(path, dos::OpenMode::ReadWrite);
    if (rc == dos::kErrFileNotFound) rc = file.Create(path);
    if (rc == dos::kOk) {
        // Behind the last whole record, so that what an interrupted write left is written over.
        uint32_t end = file.Size() - file.Size() % kPersonalRecordSize;
        std::array<uint8_t, kPersonalRecordSize> record = EncodePersonalRecord(entry);
        if (file.Seek(end) == dos::kOk) rc = file.Write(record);
        else rc = dos::kErrAccessDenied;
        if (file.Close() != dos::kOk && rc == dos::kOk) rc = dos::kErrAccessDenied;
    }
    if (rc == dos::kOk) return true;
    tui::MessageBox(tui::BoxKind::InformAt, 22, "Ecriture dictionnaire impossible !"_cp);
    return false;
}

}  // namespace translation
