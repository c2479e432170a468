#include "translation/dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dos/script.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "translation/dictionary_fixture.h"
#include "translation/dictionary_format.h"

namespace {

using testing_support::DictionaryDir;
using testing_support::PersonalFile;
using testing_support::SmallMainEntries;
using translation::DictionaryEntry;
using namespace dos::literals;

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

uint32_t IndexOf(const std::string& file, char letter) {
    uint32_t position = 0;
    EXPECT_TRUE(translation::LetterStart(file, letter, position));
    return position;
}

TEST(MainDictionaryFormat, CatAndChatStoredShiftedAfterTheHeaderAndTheLetterIndex) {
    std::string file = translation::EncodeMainDictionary(std::vector<DictionaryEntry>{{"CAT", "CHAT"}});
    ASSERT_EQ(file.size(), 147u);
    EXPECT_EQ(file.substr(0, 19), "DICTIONNAIRE - V1.2");
    EXPECT_EQ(file.substr(19, 14), translation::dictionarySignature);
    EXPECT_EQ(file[33], 26);
    EXPECT_EQ(file.substr(138), Bytes({3, 0xCC, 0xC9, 0xDB, 4, 0xD0, 0xD4, 0xCC, 0xDE}));
    // A and B have no words: they point at C's first entry; the letters after C at the end.
    EXPECT_EQ(file.substr(34, 4), Bytes({138, 0, 0, 0}));
    for (char letter : {'A', 'B', 'C'}) EXPECT_EQ(IndexOf(file, letter), 138u) << letter;
    for (char letter : {'D', 'Q', 'Z'}) EXPECT_EQ(IndexOf(file, letter), 147u) << letter;

    DictionaryEntry entry;
    uint32_t next = 0;
    ASSERT_TRUE(translation::DecodeEntry(file, 138, entry, next));
    EXPECT_EQ(entry, (DictionaryEntry{"CAT", "CHAT"}));
    EXPECT_EQ(next, 147u);
    EXPECT_FALSE(translation::DecodeEntry(file, next, entry, next));
}

TEST(MainDictionaryFormat, DamagedFilesEndTheDataWithoutReadingOutside) {
    std::string good = translation::EncodeMainDictionary(SmallMainEntries());
    std::string translation;
    ASSERT_TRUE(translation::FindInMain(good, "HELLO", translation));

    std::string pastEnd = good;   // the H entry of the index points far past the end
    pastEnd.replace(34 + 4 * ('H' - 'A'), 4, Bytes({0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_FALSE(translation::FindInMain(pastEnd, "HELLO", translation));

    uint32_t hello = IndexOf(good, 'H');
    std::string longField = good;   // a length byte above 20
    longField[hello] = 21;
    EXPECT_FALSE(translation::FindInMain(longField, "HELLO", translation));

    std::string cut = good.substr(0, hello + 4);   // the entry runs past the end of the file
    EXPECT_FALSE(translation::FindInMain(cut, "HELLO", translation));
    EXPECT_FALSE(translation::FindInMain(good.substr(0, 100), "HELLO", translation));   // no whole index
    EXPECT_FALSE(translation::HasMainHeader(good.substr(0, 33)));
}

TEST(PersonalDictionaryFormat, RecordsAreFixedAndDamagedOnesArePassedOver) {
    auto record = translation::EncodePersonalRecord({"WIDGET", "bidule"});
    EXPECT_EQ(record.size(), 42u);
    EXPECT_EQ(record[0], 6);
    EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 7), "WIDGET");
    EXPECT_EQ(record[21], 6);
    EXPECT_EQ(std::string(record.begin() + 22, record.begin() + 28), "bidule");

    std::string file = PersonalFile({{"GADGET", "machin"}, {"WIDGET", "bidule"}, {"WIDGET", "truc"}});
    std::string translation;
    EXPECT_TRUE(translation::FindInPersonal(file, "WIDGET", translation));
    EXPECT_EQ(translation, "bidule");   // the first record of a word is the one found
    std::string damaged = file;
    damaged[0] = 33;   // the first record's length byte is out of the format
    EXPECT_FALSE(translation::FindInPersonal(damaged, "GADGET", translation));
    EXPECT_TRUE(translation::FindInPersonal(damaged, "WIDGET", translation));
    EXPECT_FALSE(translation::FindInPersonal(file.substr(0, 83), "WIDGET", translation));   // cut record
}

TEST(MatchCapital, RaisesOnlyAnAsciiFirstLetterAfterACapital) {
    struct Case { std::string_view translation, word, shown; } cases[] = {
        {"bonjour", "Hello", "Bonjour"},
        {"bonjour", "hello", "bonjour"},
        {"bonjour", "HELLO", "Bonjour"},
        {"\x82" "cole", "School", "\x82" "cole"},   // an accented first letter stays
        {"chat", "\x90" "cat", "chat"},             // the word begins with no capital A to Z
        {"", "Empty", ""},
        {"9 vies", "Lives", "9 vies"},
    };
    for (const Case& c : cases) EXPECT_EQ(translation::MatchCapital(c.translation, c.word), c.shown) << c.word;
}

class TranslateWordTest : public ::testing::Test {
protected:
    dos::ScriptMachine& script = testing_support::FreshScreen();
    DictionaryDir dir;

    void SetUp() override {
        dir.Main(SmallMainEntries());
        dir.Personal(PersonalFile({{"HELLO", "salut"},
                                   {"WIDGET", "bidule"},
                                   {"9LIVES", "neuf vies"},
                                   {"@HOME", "maison"},
                                   {"\x90" "COLE", std::string("école"_cp)},
                                   {"CATZ", "chatz"}}));
    }
};

TEST_F(TranslateWordTest, WordsComeBackTranslatedFromEitherDictionaryOrUnchanged) {
    struct Case { std::string_view word, shown; } cases[] = {
        {"Hello", "\1Salut\2"},                     // raised; PERSO.DIC wins over the main dictionary
        {"hello", "\1salut\2"},
        {"Cat", "\1Chat\2"},
        {"DOS", "DOS"},                             // an entry giving the word itself keeps it as stored
        {"dos", "dos"},
        {"cats", "\1chats\2"},
        {"Internationalisations", "\1Internationalisation\2"},   // looked up by 20 characters, replaced whole
        {"empty", "\1\2"},                          // an empty translation replaces the word
        {"widget", "\1bidule\2"},                   // no W in the main dictionary
        {"catz", "\1chatz\2"},                      // the scan stops at CATS < CATZ < EMPTY
        {"9lives", "\1neuf vies\2"},                // keys that start with no letter: PERSO.DIC only
        {"@home", "\1maison\2"},
        {"\x90" "cole", "\1\x82" "cole\2"},
        {"\x90t\x82", "\x90t\x82"},
        {"Xylophone", "Xylophone"},                 // a letter without words
        {"zzzz", "zzzz"},                           // greater than every entry
        {"\x82l\x8Ave", "\x82l\x8Ave"},             // folded ELEVE is in neither
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(translation::TranslateWord(c.word), c.shown) << c.word;
    EXPECT_TRUE(script.beeps.empty());

    settings::Current().translationColour = false;
    EXPECT_EQ(translation::TranslateWord("Cat"), "Chat");
    EXPECT_EQ(translation::TranslateWord("empty"), "");
}

TEST_F(TranslateWordTest, WithoutAUsableMainDictionaryEachWordBeepsAndStaysAsItIs) {
    std::string good = translation::EncodeMainDictionary(SmallMainEntries());
    std::string wrongSignature = good;
    wrongSignature[20] = 'X';
    for (const std::string& file : {std::string(), good.substr(0, 20), wrongSignature}) {
        translation::CloseMainDictionary();
        dir.Main(file);
        script.beeps.clear();
        EXPECT_EQ(translation::TranslateWord("hello"), "hello");
        EXPECT_EQ(translation::TranslateWord("widget"), "widget");   // PERSO.DIC is not consulted either
        EXPECT_EQ(script.beeps.size(), 2u);
        EXPECT_FALSE(translation::DictionaryOpen());
    }
    dir.Main(good);   // the next word tries again
    EXPECT_EQ(translation::TranslateWord("hello"), "\1salut\2");
    EXPECT_TRUE(translation::DictionaryOpen());
}

// A dictionary far larger than any real one (a sparse file, a damaged disk)
// is refused without being read: a beep, and the words stay as they are.
TEST_F(TranslateWordTest, OversizeDictionariesAreRefusedWithABeepAndNeverRead) {
    constexpr uintmax_t kOversize = (64u << 20) + 1;
    std::string good = translation::EncodeMainDictionary(SmallMainEntries());
    dir.Main(good);
    std::filesystem::resize_file(dir.Drives().Host('C', "KORVANE/KORV.DIC"), kOversize);
    script.beeps.clear();
    EXPECT_EQ(translation::TranslateWord("hello"), "hello");
    EXPECT_FALSE(translation::DictionaryOpen());
    EXPECT_EQ(script.beeps.size(), 1u);

    dir.Main(good);
    std::string personal = PersonalFile({{"WIDGET", "bidule"}});
    dir.Personal(personal);
    std::filesystem::resize_file(dir.Drives().Host('C', "KORVANE/PERSO.DIC"), kOversize);
    script.beeps.clear();
    {
        translation::PersonalDictionaryHeld held;
        EXPECT_EQ(translation::TranslateWord("widget"), "widget");
        EXPECT_EQ(translation::TranslateWord("gizmo"), "gizmo");
        EXPECT_EQ(translation::TranslateWord("hello"), "\1bonjour\2");   // the main dictionary still serves
    }
    EXPECT_EQ(script.beeps.size(), 1u);   // one read of PERSO.DIC for the held lookups, refused once
}

TEST_F(TranslateWordTest, AnAppendedEntryIsFoundByTheNextLookup) {
    std::filesystem::remove(dir.Drives().Host('C', "KORVANE/PERSO.DIC"));
    EXPECT_EQ(translation::TranslateWord("gizmo"), "gizmo");
    ASSERT_TRUE(translation::AppendPersonalEntry({"GIZMO", "bidule"}));
    EXPECT_EQ(dir.PersonalBytes().size(), 42u);
    EXPECT_EQ(translation::TranslateWord("Gizmo"), "\1Bidule\2");
}

TEST_F(TranslateWordTest, AHeldPersonalDictionaryIsReadOnceUntilAnAppend) {
    translation::PersonalDictionaryHeld held;
    EXPECT_EQ(translation::TranslateWord("widget"), "\1bidule\2");
    dir.Personal(PersonalFile({{"WIDGET", "truc"}}));   // changed on disk: the reading held stays
    EXPECT_EQ(translation::TranslateWord("widget"), "\1bidule\2");
    ASSERT_TRUE(translation::AppendPersonalEntry({"GIZMO", "machin"}));
    EXPECT_EQ(translation::TranslateWord("gizmo"), "\1machin\2");
    EXPECT_EQ(translation::TranslateWord("widget"), "\1truc\2");
}

TEST_F(TranslateWordTest, AnAppendInterruptedAtAnyByteLeavesTheEarlierEntriesAndIsWrittenOver) {
    std::string earlier = PersonalFile({{"GADGET", "machin"}, {"WIDGET", "bidule"}});
    std::string next = PersonalFile({{"GIZMO", "truc"}});
    for (size_t cut = 0; cut < 42; ++cut) {
        dir.Personal(earlier + next.substr(0, cut));
        std::string translation;
        EXPECT_TRUE(translation::FindPersonalTranslation("GADGET", translation)) << cut;
        EXPECT_TRUE(translation::FindPersonalTranslation("WIDGET", translation)) << cut;
        ASSERT_TRUE(translation::AppendPersonalEntry({"DOODAD", "chose"}));
        EXPECT_EQ(dir.PersonalBytes(), earlier + PersonalFile({{"DOODAD", "chose"}})) << cut;
    }
}

TEST(AppendPersonalEntry, AFileThatCannotBeWrittenGivesTheMessage) {
    dos::ScriptMachine& script = testing_support::FreshScreen();
    DictionaryDir dir("C");   // a read-only drive
    // No key comes, so the message is still up when the script runs out.
    EXPECT_THROW(translation::AppendPersonalEntry({"GIZMO", "truc"}), dos::ScriptEnded);
    int shown = 0;
    for (int row = 1; row <= 25; ++row) shown += testing_support::FindOnRow(row, "Ecriture dictionnaire impossible !") > 0;
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(dir.Drives().Exists('C', "KORVANE/PERSO.DIC"));
    (void)script;
}

}  // namespace
