#pragma once
// The program's two dictionaries in the program's directory: KORV.DIC, opened
// once and held for the whole run (read whole into one buffer, so a lookup
// costs no system call), and PERSO.DIC, opened for each operation. Neither
// is read when larger than 64 MB: no dictionary comes near that.
#include <cstdint>
#include <string>
#include <string_view>

#include "translation/dictionary_format.h"

namespace translation {

// Where the two files lie; the start-up sets them. Forgets an open main dictionary.
void SetDictionaryFiles(std::string_view mainPath, std::string_view personalPath);

// True when KORV.DIC is open with the right header; otherwise a short beep and
// false, and the next call tries again.
bool OpenMainDictionary();
bool DictionaryOpen();
void CloseMainDictionary();

// The word as the pane shows it translated: the main dictionary's translation,
// else the personal one's, with MatchCapital and, when translationColour is on,
// between the bytes 1 and 2; the word unchanged when neither has it.
std::string TranslateWord(std::string_view word);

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
