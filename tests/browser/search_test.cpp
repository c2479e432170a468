/*
 * Drives the browser's name search, text search and dialog line editor with scripted keys and
 * clicks, then checks the marks, the current file, the settings and the screen text. Each test
 * starts from the same directory of 30 files, loaded into the global browser state, with the
 * settings at their defaults. Keys must be queued before the call under test, since that call
 * reads them while it runs. What shows only in the middle of a search is caught by WatchingScript,
 * which looks at the screen at each poll.
 */
#include "browser/search.h"

#include <gtest/gtest.h>

#include <memory>

#include "browser/browse_logic.h"
#include "browser/browser.h"
#include "browser/search_line.h"
#include "catalogue/catalogue_fixture.h"
#include "dos/codepage.h"
#include "settings/settings.h"
#include "translation/dictionary.h"
#include "translation/dictionary_format.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/screen.h"
#include "tui/text.h"

using namespace dos::literals;
using catalogue_fixture::IndexedFile;
using testing_support::RowText;

namespace {

namespace key = tui::key;
using tui::Palette;
using enum tui::Role;

// The dialog line editor at the place of the dialogs' fields.
tui::KeyCode Edit(browser::LineMode mode, std::string& text, const browser::SearchLineHooks& hooks = {}) {
    // The editor hands back the key that ended it through this reference and changes the text in
    // place, so a test can check both.
    tui::KeyCode result = 0;
    browser::EditSearchLine(mode, 4, 7, 128, 51, Palette(EditedField9), Palette(FieldValue8), result, text, hooks);
    return result;
}

// The script twin that notes whether a text stood on the screen at any poll.
class WatchingScript : public dos::ScriptMachine {
public:
    // Looks at the screen before passing the poll on to the script. Once seen is true it stays so,
    // and the rows are no longer searched; a view is noted when it differs from the last one
    // noted, so A, A, B, A gives 0, 1, 0.
    bool Pump(int waitMs) override {
        for (int row = 1; row <= 25 && !watched.empty() && !seen; ++row) seen = RowText(row).find(watched) != std::string::npos;
        for (size_t v = 0; v < views.size(); ++v)
            if (RowText(4).find(views[v]) != std::string::npos && (shown.empty() || shown.back() != static_cast<int>(v)))
                shown.push_back(static_cast<int>(v));
        return ScriptMachine::Pump(waitMs);
    }
    std::string watched;
    bool seen = false;
    // Which of these texts the pane's first line showed, each change noted once.
    std::vector<std::string> views;
    std::vector<int> shown;
};

// A browser state on a directory of 30 files; WAD stands in 7 descriptions,
// in any case, twice in one of them.
class Search : public ::testing::Test {
protected:
    void SetUp() override {
        const char* first[] = {"AFILE00", "BFILE01", "CFILE02", "DFILE03", "DLIST04", "DMAZE", "DMX", "DOOM"};
        std::vector<IndexedFile> files;
        // The names come out in ascending order, which the name search tests build on: eight fixed
        // ones up to DOOM, then one letter per file, from EFILE8 for 8 over GFILE10 for 10 to
        // ZFILE29 for 29.
        for (int i = 0; i < 30; ++i) {
            IndexedFile f;
            f.name = (i < 8 ? std::string(first[i]) : std::string(1, static_cast<char>('E' + i - 8)) + "FILE" +
                                                          std::to_string(i)) + ".ZIP";
            // Sizes run from 100 to 129, so file i adds 100 + i to the marked bytes and a wrong
            // set of marks seldom gives the right sum.
            f.size = 100 + static_cast<uint32_t>(i);
            f.lines = {"A file of the collection", "number " + std::to_string(i)};
            files.push_back(f);
        }
        for (int i : {3, 5, 8, 13, 21, 22, 29}) files[static_cast<size_t>(i)].lines.push_back("levels: new .Wad files");
        // Replaces the lines of file 8, including the one just added, so that the text stands
        // twice in one description and must still count as one find.
        files[8].lines = {"DOOM wad", "and more WAD"};
        drives.MakeFile('C', "ID_1.IDX", catalogue_fixture::DirectoryIndex(files));
        auto twin = std::make_unique<WatchingScript>();
        // The machine takes ownership in SetMachine below; this plain pointer is kept so that
        // tests can still queue keys and read what was seen.
        script = twin.get();
        dos::UseScript();
        dos::SetMachine(std::move(twin));
        testing_support::ResetToolkit();
        settings::Current() = settings::Defaults('C');
        // Takes the defaults as the stored state, so that Modified() is false until a test changes
        // a setting.
        settings::TakeAsStored();
        auto& s = browser::State();
        // The state is global and outlives a test, so marks, cursor and view of the test before
        // must be cleared here before the index is opened.
        s = browser::BrowserState{};
        ASSERT_EQ(browser::OpenIndexFile(s, "C:\\ID_1.IDX"), browser::OpenResult::Ok);
        browser::LoadFiles(s, true);
        browser::RestoreCursor(s);
        s.open = true;
    }

    std::vector<int> Marked() const {
        std::vector<int> marked;
        const auto& files = browser::State().files;
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i].mark) marked.push_back(static_cast<int>(i));
        return marked;
    }
    // ToggleMark works on the current file, so the cursor goes to the file and then back to the
    // first one, not to where it stood before.
    void Mark(int i) {
        auto& s = browser::State();
        s.current = i;
        browser::ToggleMark();
        s.current = 0;
    }

    testing_support::TempDrives drives;
    WatchingScript* script = nullptr;
    // Refers to the global settings. SetUp assigns the defaults into that same object, so the
    // reference stays good.
    settings::Settings& set = settings::Current();
};

const std::vector<int> kWad = {3, 5, 8, 13, 21, 22, 29};

// DMB lies between DMAZE and DMX and so gives DMX. A text longer than an equal name sorts after
// it: AFILE00.ZIP1 passes AFILE00.ZIP and lands on BFILE01.ZIP.
TEST_F(Search, NamePositionIsTheFirstNameNotBelowTheText) {
    const auto& files = browser::State().files;
    const struct {
        const char* text;
        std::string want;
    } cases[] = {
        {"DM", "DMAZE.ZIP"}, {"DMB", "DMX.ZIP"},      {"DMAZE.ZIP", "DMAZE.ZIP"},
        {"DN", "DOOM.ZIP"},  {"ZZ", "ZFILE29.ZIP"},   // past every name: the last file
        {"A", "AFILE00.ZIP"}, {"AFILE00.ZIP1", "BFILE01.ZIP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files[static_cast<size_t>(browser::NamePosition(files, c.text))].name.Str(), c.want) << c.text;
}

TEST_F(Search, NameSearchFollowsTheTextAndKeepsItOnEnter) {
    script->Keys("dm").Key(key::Enter);
    browser::NameSearch(browser::State());
    EXPECT_EQ(browser::State().CurrentFile().name.Str(), "DMAZE.ZIP");
    EXPECT_EQ(browser::State().row, browser::kTopRow);
    EXPECT_EQ(set.nameSearchText, "DM");
    EXPECT_TRUE(settings::Modified());
    EXPECT_EQ(RowText(2, 4, 12), "DMAZE.ZIP");
    EXPECT_EQ(tui::WindowDepth(), 0);
}

TEST_F(Search, NameSearchEscPutsTextAndListBack) {
    set.nameSearchText = "GFILE10";
    settings::TakeAsStored();
    // The x first moves the list to XFILE27; Esc must undo both that move and the change of the
    // text.
    script->Keys("x").Key(key::Esc);
    browser::NameSearch(browser::State());
    EXPECT_EQ(set.nameSearchText, "GFILE10");
    EXPECT_EQ(browser::State().CurrentFile().name.Str(), "GFILE10.ZIP");
    EXPECT_FALSE(settings::Modified());

    set.nameSearchText.clear();   // nothing to go back to: the list stays on the last file found
    script->Keys("h").Key(key::Esc);
    browser::NameSearch(browser::State());
    EXPECT_EQ(browser::State().CurrentFile().name.Str(), "HFILE11.ZIP");
    EXPECT_EQ(set.nameSearchText, "");
}

// The first key replaces the old text instead of adding to it. A blank as first key just empties
// the line, so of two blanks before x the second is the one that stays.
TEST_F(Search, FirstKeyOfTheDialogLine) {
    struct Case {
        const char* keys;
        std::string want;
    } cases[] = {{" ", ""}, {"q", "Q"}, {"  x", " X"}};
    for (const Case& c : cases) {
        testing_support::FreshScreen();
        std::string text = "WAD";
        dos::UseScript().Keys(c.keys).Key(key::Enter);
        EXPECT_EQ(Edit(browser::LineMode::Text, text), key::Enter) << c.keys;
        EXPECT_EQ(text, c.want) << c.keys;
    }
}

TEST_F(Search, WadFoundInSevenDescriptionsMarksThemAfterTheQuestion) {
    Mark(0);
    Mark(1);
    // The question is gone again when the search returns, so it has to be caught while the search
    // runs.
    script->watched = "Confirmez la suppression de la sélection multiple"_cp;
    script->Key(key::Enter);   // the question: confirmed
    browser::RunTextSearch(browser::State(), "WAD");
    EXPECT_TRUE(script->seen);
    EXPECT_EQ(Marked(), kWad);
    EXPECT_EQ(browser::State().markedCount, 7);
    EXPECT_EQ(browser::State().markedBytes, 103u + 105 + 108 + 113 + 121 + 122 + 129);
    EXPECT_EQ(browser::State().current, 29);   // the last one found
    EXPECT_EQ(RowText(24, 5, 14), " Chercher ");
}

// Esc refuses to drop the old marks but does not call off the search: file 0 stays marked and the
// seven finds join it.
TEST_F(Search, MarksKeptWhenTheQuestionIsRefused) {
    Mark(0);
    script->Key(key::Esc);
    browser::RunTextSearch(browser::State(), "WAD");
    std::vector<int> want = {0};
    want.insert(want.end(), kWad.begin(), kWad.end());
    EXPECT_EQ(Marked(), want);
}

// With marking off, the current file is what shows the result: from file 10 the search goes on to
// 29, the last find.
TEST_F(Search, FromTheCurrentFileWithoutMarking) {
    set.searchFromStart = false;
    set.searchMarkFound = false;
    browser::State().current = 10;
    browser::State().showingTranslation = true;   // found files show in the stored view
    browser::RunTextSearch(browser::State(), "wad");
    EXPECT_EQ(Marked(), std::vector<int>{});
    EXPECT_EQ(browser::State().current, 29);
    EXPECT_FALSE(browser::State().showingTranslation);

    browser::State().current = 4;
    browser::RunTextSearch(browser::State(), "NOWHERE");   // nothing found: the current file stays
    EXPECT_EQ(browser::State().current, 4);
    EXPECT_EQ(RowText(24, 5, 14), " Chercher ");
}

TEST_F(Search, CtrlEnterDuringAPauseUnmarksOnlyAMarkedFile) {
    set.searchPause = true;
    set.searchClearMarks = false;
    Mark(1);
    // Found files the search does not mark: Ctrl+Enter leaves the count as it is.
    set.searchMarkFound = false;
    // One key for each of the seven pauses. A count lowered without looking at the mark would not
    // stay at 1 here.
    for (int i = 0; i < 7; ++i) script->Key(key::CtrlEnter);
    browser::RunTextSearch(browser::State(), "WAD");
    EXPECT_EQ(Marked(), std::vector<int>{1});
    EXPECT_EQ(browser::State().markedCount, 1);

    // Found files marked by the search: Ctrl+Enter on the first takes its mark away again.
    set.searchMarkFound = true;
    script->Key(key::CtrlEnter);
    for (int i = 0; i < 6; ++i) script->Key(key::Enter);
    browser::RunTextSearch(browser::State(), "WAD");
    // File 3 loses the mark the search had just given it, while file 1 keeps its older one because
    // clearing is off. The bytes are the sum for all seven finds less 103 plus 101.
    EXPECT_EQ(Marked(), (std::vector<int>{1, 5, 8, 13, 21, 22, 29}));
    EXPECT_EQ(browser::State().markedCount, 7);
    EXPECT_EQ(browser::State().markedBytes, 101u + 105 + 108 + 113 + 121 + 122 + 129);
}

// Enter leaves the pause at file 3 and Esc ends the search at file 5. File 5 is in the list
// because a find is marked before its pause begins.
TEST_F(Search, EscDuringAPauseStopsTheScan) {
    set.searchPause = true;
    script->watched = "  Stop  ";
    script->Key(key::Enter).Key(key::Esc);
    browser::RunTextSearch(browser::State(), "WAD");
    EXPECT_TRUE(script->seen);
    EXPECT_EQ(Marked(), (std::vector<int>{3, 5}));
    EXPECT_EQ(browser::State().current, 5);
}

TEST_F(Search, APauseWithAutomaticTranslationShowsTheDescriptionTranslated) {
    drives.MakeFile('C', "KORV.DIC",
                    translation::EncodeMainDictionary(std::vector<translation::DictionaryEntry>{
                        {"COLLECTION", "recueil"}, {"FILE", "fichier"}, {"OF", "de"}, {"THE", "la"}}));
    translation::SetDictionaryFiles("C:\\KORV.DIC", "C:\\PERSO.DIC");
    set.searchPause = true;
    set.autoTranslation = true;
    // The dictionary has no entry for "A", so that word stays as it is in the expected line.
    script->watched = "A fichier de la recueil";
    script->Idle(50).Key(key::Enter).Key(key::Esc);   // after the translation: a key would stop it
    browser::RunTextSearch(browser::State(), "WAD");
    EXPECT_TRUE(script->seen);
    // The main dictionary is not part of what SetUp resets, so it is closed here, before the drive
    // holding its file goes away.
    translation::CloseMainDictionary();
}

TEST_F(Search, AltTF6AndTheTraductionItemSwitchTheViewDuringAPause) {
    drives.MakeFile('C', "KORV.DIC",
                    translation::EncodeMainDictionary(std::vector<translation::DictionaryEntry>{
                        {"COLLECTION", "recueil"}, {"FILE", "fichier"}, {"OF", "de"}, {"THE", "la"}}));
    translation::SetDictionaryFiles("C:\\KORV.DIC", "C:\\PERSO.DIC");
    set.searchPause = true;
    set.searchMarkFound = false;
    set.autoTranslation = false;
    script->views = {"A file of the collection", "A fichier de la recueil"};
    // F6, Alt+T and the click each switch the view once, giving 1, 0, 1 after the stored view at
    // the start. The idle times leave polls between the keys in which the new view can be noted.
    script->Idle(20).Extended(key::F6).Idle(20).Extended(key::AltT).Idle(20).Click(38, 2).Idle(20);
    script->Key(key::Enter).Idle(20).Key(key::Esc);   // the pause went on: Enter goes to the next find
    browser::RunTextSearch(browser::State(), "WAD");
    // The last 0 comes from the next find, file 5, which has the same first line and opens in the
    // stored view again.
    EXPECT_EQ(script->shown, (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(browser::State().current, 5);
    translation::CloseMainDictionary();
}

TEST_F(Search, TextSearchDialogRunsTheScanOnEnter) {
    // One Enter is enough: with no file marked beforehand, the search has no question to ask.
    script->Keys("wad").Key(key::Enter);
    browser::TextSearch(browser::State());
    EXPECT_EQ(set.textSearchText, "WAD");
    EXPECT_TRUE(settings::Modified());
    EXPECT_EQ(Marked(), kWad);
    EXPECT_EQ(tui::WindowDepth(), 0);
}

TEST_F(Search, AnEmptyTextDoesNothing) {
    set.textSearchText = "WAD";
    // The blank empties the line offered for editing, so Enter ends the dialog with no text. The
    // stored WAD must survive that, and no scan may run.
    script->Key(' ').Key(key::Enter);
    browser::TextSearch(browser::State());
    EXPECT_EQ(set.textSearchText, "WAD");
    EXPECT_EQ(Marked(), std::vector<int>{});
}

// Alt+O keeps the typed text for highlighting instead of searching with it. Automatic translation
// goes off, as the text is to be seen in the stored description.
TEST_F(Search, VideoChoiceShowsTheTextInTheStoredView) {
    set.autoTranslation = true;
    script->Keys("doom").Extended(key::AltO);
    browser::TextSearch(browser::State());
    EXPECT_EQ(Marked(), std::vector<int>{});   // no scan
    EXPECT_EQ(set.textSearchText, "DOOM");
    EXPECT_FALSE(set.autoTranslation);
    auto& s = browser::State();
    s.current = 8;
    browser::InvalidateCaches();
    browser::ShowStored();
    EXPECT_EQ(RowText(4, 20, 27), "DOOM wad");
    // Columns 20 to 23 hold the four letters of DOOM and carry the highlight; column 25, the w of
    // "wad", is back in the plain colour.
    for (int col = 20; col < 24; ++col) EXPECT_EQ(testing_support::Attr(col, 4), Palette(Translated28));
    EXPECT_EQ(testing_support::Attr(25, 4), Palette(PlainText3));
}

// Esc ends the line, yet the options keep their new values, since each key or click changes the
// settings at once. Alt+P and the click on the same option cancel out.
TEST_F(Search, OptionKeysAndClicksInvertTheOptions) {
    script->Extended(key::AltD).Extended(key::AltP).Click(51, 12).Click(64, 12).Key(key::Esc);
    std::string text;
    EXPECT_EQ(Edit(browser::LineMode::Text, text), key::Esc);
    EXPECT_FALSE(set.searchFromStart);
    EXPECT_FALSE(set.searchPause);   // Alt+P, then the click on "[P]ause"
    EXPECT_FALSE(set.searchClearMarks);
    EXPECT_TRUE(set.searchMarkFound);
    EXPECT_EQ(RowText(12, 24, 32), std::string("( ) Début"_cp));
    EXPECT_EQ(RowText(12, 37, 46), "(*) Marque");
    EXPECT_TRUE(settings::Modified());
}

TEST_F(Search, DestinationLineIsCorrectedByTheRuleBeforeItEnds) {
    int switches = 0;
    browser::SearchLineHooks hooks;
    // Must leave its own result unchanged, or the line could not end: the first Enter turns
    // D:\TEMP into D:\TEMP\? and stays in the editor, the second finds nothing to correct and ends
    // it.
    hooks.destinationRule = [](std::string_view t) {
        std::string s = tui::UpperFold(t);
        return s.ends_with("\\?") ? s : s + "\\?";
    };
    hooks.switchDestinationMode = [&] { ++switches; };
    script->Keys("d:\\temp").Key(key::Enter).Key(key::Enter);
    std::string text = "C:\\TEMP";
    EXPECT_EQ(Edit(browser::LineMode::Destination, text, hooks), key::Enter);
    EXPECT_EQ(text, "D:\\TEMP\\?");
    EXPECT_EQ(script->beeps.size(), 1u);   // the corrected text shown once

    // Alt+R calls the hook and the editor goes on, so it still takes Alt+N, which ends it.
    script->Extended(key::AltR).Extended(key::AltN);
    text = "C:\\TEMP";
    EXPECT_EQ(Edit(browser::LineMode::Destination, text, hooks), key::AltN);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(text, "C:\\TEMP");   // Alt+N puts the text back
}

}  // namespace
