#include "browser/translated_view.h"

#include <filesystem>

#include "browser/browser.h"
#include "catalogue/catalogue_fixture.h"
#include "dos/codepage.h"
#include "dos/keyboard.h"
#include "lists/lists_fixture.h"
#include "settings/settings.h"
#include "translation/dictionary.h"
#include "translation/dictionary_format.h"

using catalogue_fixture::IndexedFile;
using testing_support::Attr;
using testing_support::FindOnRow;
using testing_support::RowText;
using tui::Palette;
using enum tui::Role;
namespace key = tui::key;

namespace {

constexpr const char* kIndex = "C:\\KORVANE\\ID_1\\ID_1.IDX";

TEST(RefreshLine, EveryOccurrenceTakesTheTranslationWithItsOwnCapital) {
    struct Case {
        std::string_view cached, word;
        bool translatedView;
        std::string_view cache, display;
    } cases[] = {
        {"kids, Kids and KIDS!", "Kids", false, "kids, Kids and KIDS!", "\3gosses\2, \3Gosses\2 and \3Gosses\2!"},
        {"kids, Kids and KIDS!", "kids", true, "\1gosses\2, \1Gosses\2 and \1Gosses\2!",
         "\3gosses\2, \3Gosses\2 and \3Gosses\2!"},
        // A word of the translated cache between colour codes; folded accents compare equal.
        {"\1Un\2 \x82l\x8Ave kidsy", "ELEVE", true, "\1Un\2 \1gosses\2 kidsy", "\1Un\2 \3gosses\2 kidsy"},
    };
    for (const Case& c : cases) {
        browser::RefreshedLine r = browser::RefreshLine(c.cached, c.word, "gosses", c.translatedView);
        EXPECT_EQ(r.cache, c.cache) << c.cached;
        EXPECT_EQ(r.display, c.display) << c.cached;
    }
}

class TranslatedView : public lists_fixture::ListScreen {
protected:
    void SetUp() override {
        ListScreen::SetUp();
        settings::Current() = settings::Settings{};
        dos::SetShiftFlags(0);
        drives.MakeFile('C', "KORVANE/KORV.DIC",
                        translation::EncodeMainDictionary(std::vector<translation::DictionaryEntry>{
                            {"A", "un"}, {"FOR", "pour"}, {"GAME", "jeu"}, {"HELLO", "bonjour"}, {"SMALL", "petit"},
                            {"WORLD", "monde"}}));
        translation::SetDictionaryFiles("C:\\KORVANE\\KORV.DIC", "C:\\KORVANE\\PERSO.DIC");
        std::vector<IndexedFile> files = {
            {"GAME.ZIP", 100, 0, 0, 0x20, {"Hello world, a small game.", "For kids: kids love Kids games."}},
            {"OTHER.ZIP", 200, 0, 0, 0x20, {"Another file"}}};
        drives.MakeFile('C', "KORVANE/ID_1/ID_1.IDX", catalogue_fixture::DirectoryIndex(files, 1, 1));
    }
    void TearDown() override { translation::CloseMainDictionary(); }

    void Look() {
        testing_support::ResetToolkit();
        script->Idle(200);
        ShowUntilScriptEnds([&] { browser::OpenBrowser(kIndex, "D:\\FILES", hooks); });
    }
    void RightClick(int col, int row) { script->Press(col, row, tui::kRightButton, 60).Release(); }
    std::string PersonalBytes() const {
        std::string bytes;
        (void)dos::ReadWholeFile("C:\\KORVANE\\PERSO.DIC", bytes);   // empty while there is none
        return bytes;
    }

    browser::BrowserHooks hooks;
};

TEST_F(TranslatedView, AltTShowsTheTranslatedWordsInTheirColourAndAgainTheStoredText) {
    script->Extended(key::AltT);
    Look();
    EXPECT_EQ(RowText(4, 20, 47), "Bonjour monde, un petit jeu.");
    EXPECT_EQ(Attr(20, 4), Palette(Translated28));
    EXPECT_EQ(Attr(33, 4), Palette(PlainText3));   // the comma
    EXPECT_EQ(RowText(5, 20, 50), "Pour kids: kids love Kids games");

    script->Extended(key::AltT).Extended(64);   // F6 as well
    Look();
    EXPECT_EQ(RowText(4, 20, 45), "Hello world, a small game.");
    EXPECT_EQ(Attr(20, 4), Palette(PlainText3));
}

TEST_F(TranslatedView, ALongDescriptionScrollsTranslatedAsStored) {
    std::vector<IndexedFile> files = {{"LONG.ZIP", 100, 0, 0, 0x20, {}}, {"OTHER.ZIP", 200, 0, 0, 0x20, {"Another"}}};
    for (int i = 1; i <= 67; ++i) files[0].lines.push_back(i == 40 ? "Hello world" : "line " + std::to_string(i));
    drives.MakeFile('C', "KORVANE/ID_1/ID_1.IDX", catalogue_fixture::DirectoryIndex(files, 1, 1));
    // Line 40 on the pane's last row: 26 lines down, with the keys, then the wheel.
    script->Extended(key::AltT);
    for (int i = 0; i < 13; ++i) script->Extended(key::Down, dos::kShiftLeft).Wheel(50, 8, 1);
    Look();
    EXPECT_EQ(RowText(17, 20, 32), "Bonjour monde");
    EXPECT_EQ(RowText(4, 20, 26), "line 27");
    EXPECT_TRUE(browser::State().translated.valid);

    // A right click on a word of the scrolled pane opens the window for that line's word.
    for (int i = 0; i < 26; ++i) script->Extended(key::Down, dos::kShiftLeft);
    RightClick(22, 17);   // on "Hello" of line 40
    Look();
    EXPECT_NE(FindOnRow(20, "HELLO = bonjour"), 0);

    script->Extended(key::AltT);   // the stored view from the same line
    for (int i = 0; i < 13; ++i) script->Extended(key::Down, dos::kShiftLeft).Wheel(50, 8, 1);
    script->Extended(key::AltT);
    Look();
    EXPECT_EQ(RowText(17, 20, 30), "Hello world");
}

TEST_F(TranslatedView, AutoTranslationShowsEveryDescriptionTranslated) {
    settings::Current().autoTranslation = true;
    script->Extended(key::Down).Extended(key::Up);
    Look();
    EXPECT_EQ(RowText(4, 20, 47), "Bonjour monde, un petit jeu.");
}

TEST_F(TranslatedView, AKeyPressedMeanwhileStopsTheTranslation) {
    script->Extended(key::AltT, 0, 0).Keys("x");   // typed ahead: waiting while the view is translated
    Look();
    EXPECT_EQ(RowText(4, 20, 45), "Hello world, a small game.");
    EXPECT_FALSE(browser::State().translated.valid);
}

TEST_F(TranslatedView, AWordOfTheMainDictionaryShowsItsTranslation) {
    RightClick(22, 4);   // on "Hello"
    Look();
    EXPECT_NE(FindOnRow(18, " Traduction "), 0);
    EXPECT_NE(FindOnRow(20, "HELLO = bonjour"), 0);
    EXPECT_EQ(Attr(20, 4), Palette(DefaultButton13));   // the clicked word while the window is open

    RightClick(22, 4);
    script->Keys("S");   // any key closes it and is not acted on (S alone would ask to clear the marks)
    Look();
    EXPECT_EQ(FindOnRow(18, " Traduction "), 0);
    EXPECT_EQ(Attr(20, 4), Palette(PlainText3));
    EXPECT_EQ(RowText(4, 20, 45), "Hello world, a small game.");
}

TEST_F(TranslatedView, ATypedTranslationIsAddedAndShownAtEveryOccurrence) {
    // Each look runs the browser anew on the first steps of the same session.
    auto steps = [&](int n) {
        script->Extended(key::AltT);
        RightClick(26, 5);   // on "kids"
        if (n >= 2) script->Keys("\r").Keys("gosses\r");
        if (n >= 3) script->Keys("\r");
        Look();
    };
    steps(1);
    EXPECT_NE(FindOnRow(18, " Dictionnaire "), 0);
    EXPECT_NE(FindOnRow(20, "KIDS = ABSENT DICTIONNAIRE"), 0);
    EXPECT_NE(FindOnRow(19, "Quitte"), 0);
    EXPECT_NE(FindOnRow(21, "Ajoute"), 0);

    steps(2);
    EXPECT_NE(FindOnRow(21, "Valide"), 0);
    EXPECT_NE(FindOnRow(20, "KIDS = gosses"), 0);
    EXPECT_TRUE(PersonalBytes().empty());   // nothing is written before " Valide "

    steps(3);
    EXPECT_EQ(FindOnRow(18, " Dictionnaire "), 0);
    EXPECT_EQ(RowText(5, 20, 56), "Pour gosses: gosses love Gosses games");
    EXPECT_EQ(Attr(25, 5), Palette(TranslationWindow39));
    EXPECT_EQ(Attr(33, 5), Palette(TranslationWindow39));
    EXPECT_EQ(Attr(45, 5), Palette(TranslationWindow39));
    EXPECT_EQ(Attr(20, 5), Palette(Translated28));
    ASSERT_EQ(PersonalBytes().size(), 42u);
    EXPECT_EQ(PersonalBytes().substr(0, 5), "\4KIDS");

    // After a restart the translated view finds the word in PERSO.DIC.
    script->Extended(key::AltT);
    Look();
    EXPECT_EQ(RowText(5, 20, 56), "Pour gosses: gosses love Gosses games");
    EXPECT_EQ(Attr(25, 5), Palette(Translated28));
}

TEST_F(TranslatedView, EscLeavesThePaneAsItWasAndWritesNothing) {
    RightClick(26, 5);
    script->Keys("\x1B");
    Look();
    EXPECT_EQ(FindOnRow(18, " Dictionnaire "), 0);
    EXPECT_EQ(RowText(5, 20, 50), "For kids: kids love Kids games.");
    EXPECT_EQ(Attr(25, 5), Palette(PlainText3));
    EXPECT_FALSE(drives.Exists('C', "KORVANE/PERSO.DIC"));
}

TEST_F(TranslatedView, AddressesStayAsStoredArticlesContractAndTheRightClickOpensTheEnglishWord) {
    drives.MakeFile('C', "KORVANE/KORV.DIC",
                    translation::EncodeMainDictionary(std::vector<translation::DictionaryEntry>{
                        {"AT", "\x85"}, {"GAME", "jeu"}, {"GET", "obtenir"}, {"OF", "de"}, {"PROGRAM", "programme"},
                        {"THE", "le"}}));
    drives.MakeFile('C', "KORVANE/ID_1/ID_1.IDX",
                    catalogue_fixture::DirectoryIndex(
                        {{"GET.ZIP", 100, 0, 0, 0x20, {"Get the update of the program at http://www.of.com/the/game"}}}, 1, 1));
    auto translatedThen = [&](auto&& steps) {
        script->Extended(key::AltT);
        steps();
        Look();
    };
    translatedThen([] {});
    EXPECT_EQ(RowText(4, 20, 77), "Obtenir l'update du programme \x85 http://www.of.com/the/game");
    EXPECT_EQ(Attr(28, 4), Palette(Translated28));   // l'
    EXPECT_EQ(Attr(30, 4), Palette(PlainText3));     // update, as stored
    EXPECT_EQ(Attr(37, 4), Palette(Translated28));   // du
    EXPECT_EQ(Attr(60, 4), Palette(PlainText3));     // the address

    // "du" is "of the": the window opens on OF, and Esc gives "du" its colour back.
    translatedThen([&] { RightClick(38, 4); });
    EXPECT_NE(FindOnRow(20, "OF = de"), 0);
    EXPECT_EQ(Attr(37, 4), Palette(DefaultButton13));
    translatedThen([&] {
        RightClick(38, 4);
        script->Keys("\x1B");
    });
    EXPECT_EQ(Attr(37, 4), Palette(Translated28));
    EXPECT_EQ(Attr(38, 4), Palette(Translated28));

    translatedThen([&] { RightClick(32, 4); });   // the stored word after the elided article
    EXPECT_NE(FindOnRow(20, "UPDATE = ABSENT DICTIONNAIRE"), 0);

    translatedThen([&] { RightClick(60, 4); });   // on the address: nothing opens, nothing is highlighted
    EXPECT_EQ(FindOnRow(18, " Traduction "), 0);
    EXPECT_EQ(FindOnRow(18, " Dictionnaire "), 0);
    EXPECT_EQ(Attr(60, 4), Palette(PlainText3));
}

TEST_F(TranslatedView, DamagedDictionariesLeaveWordsUntranslatedAndTheListEmptyOrShort) {
    std::string good = translation::EncodeMainDictionary(std::vector<translation::DictionaryEntry>{
        {"HELLO", "bonjour"}, {"KID", "gamin"}, {"KIDS", "gosses"}, {"WORLD", "monde"}});
    std::string pastEnd = good, longField = good, cut = good.substr(0, good.size() - 3);
    pastEnd.replace(34 + 4 * ('K' - 'A'), 4, std::string("\xFF\xFF\xFF\x7F", 4));
    longField[good.find("\3", 138)] = 21;   // the length byte of KID's entry
    // KIDS is found in the cut dictionary: the list is asked there for LOVE, the last entries being damaged.
    for (auto [dictionary, column] : {std::pair{pastEnd, 26}, {longField, 26}, {cut, 36}}) {
        translation::CloseMainDictionary();
        drives.MakeFile('C', "KORVANE/KORV.DIC", dictionary);
        drives.MakeFile('C', "KORVANE/PERSO.DIC", std::string(50, '\x7F'));   // one record out of the format, then a cut one
        script->Extended(key::AltT);
        Look();
        EXPECT_EQ(RowText(4, 20, 25), "Bonjou");
        RightClick(column, 5);   // "kids" or "love", in the stored view
        script->Extended(key::Home).Extended(key::Down).Extended(key::Up);
        Look();
        EXPECT_NE(FindOnRow(4, " Liste "), 0);
    }
}

TEST_F(TranslatedView, WithoutAMainDictionaryNoWindowOpensAndTheWordIsPlainAgain) {
    std::filesystem::remove(drives.Host('C', "KORVANE/KORV.DIC"));
    RightClick(26, 5);
    Look();
    EXPECT_EQ(FindOnRow(18, " Dictionnaire "), 0);
    EXPECT_EQ(Attr(25, 5), Palette(PlainText3));
    EXPECT_FALSE(script->beeps.empty());
}

}  // namespace
