#pragma once
// The program's two dictionaries in the program's directory: KORV.DIC, opened
// once and held for the whole run (read whole into one buffer, so a lookup
// costs no system call), and PERSO.DIC, opened for each operation. Neither
// is read when larger than 64 MB: no dictionary comes near that.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "translation/dictionary_format.h"
#include "translation/text_pieces.h"

namespace translation {

// Where the two files lie; the start-up sets them. Forgets an open main dictionary.
void SetDictionaryFiles(std::string_view mainPath, std::string_view personalPath);

// True when KORV.DIC is open with the right header; otherwise a short beep and
// false, and the next call tries again.
bool OpenMainDictionary();
bool DictionaryOpen();
void CloseMainDictionary();

// The translation of one word, with MatchCapital: the personal dictionary's,
// else the main one's. False when neither has it, and for an entry whose
// translation is the word itself (a name of the field kept as stored).
bool LookUpWord(std::string_view word, std::string& shown);

// The word as the pane shows it translated: LookUpWord's translation, between
// the bytes 1 and 2 when translationColour is on; the word unchanged otherwise.
std::string TranslateWord(std::string_view word);

// A description line translated word by word, with its addresses, file names
// and paths kept as stored and the French contracted (text_pieces.h).
std::vector<TextPiece> TranslatedPieces(std::string_view line);
// The same as one line, the translated pieces between the bytes 1 and 2 when
// translationColour is on.
std::string TranslateLine(std::string_view line);

// The open main dictionary's bytes (empty when none is open); its entries are
// read with DecodeEntry, its letter index with LetterStart.
std::string_view MainDictionaryBytes();
bool ReadDictionaryEntry(uint32_t position, DictionaryEntry& entry, uint32_t& next);

bool FindPersonalTranslation(std::string_view key, std::string& translation);

// While one lives, PERSO.DIC is read once, when it is made, and every lookup
// uses what was read: a whole description is one operation on the file rather
// than one per word. An append lets the next lookup read the file again.
class PersonalDictionaryHeld {
public:
    PersonalDictionaryHeld();
    ~PersonalDictionaryHeld();
    PersonalDictionaryHeld(const PersonalDictionaryHeld&) = delete;
    PersonalDictionaryHeld& operator=(const PersonalDictionaryHeld&) = delete;
};
// One record at the end of PERSO.DIC (created when missing); an unfinished last
// record left by an interrupted write is written over. On failure the message
// "Ecriture dictionnaire impossible !" and false.
bool AppendPersonalEntry(const DictionaryEntry& entry);

}  // namespace translation
