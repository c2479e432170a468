#include "browser/browser.h"

#include <cstdio>
#include <filesystem>

#include "catalogue/catalogue_fixture.h"
#include "dos/codepage.h"
#include "dos/dosdate.h"
#include "dos/keyboard.h"
#include "dos/mouse.h"
#include "dos/printer.h"
#include "dos/exec.h"
#include "catalogue/dir_index.h"
#include "dos/drives.h"
#include "lists/lists_fixture.h"
#include "settings/settings.h"
#include "support/full_disk.h"

using namespace dos::literals;
using catalogue_fixture::IndexedFile;
using testing_support::Attr;
using testing_support::Char;
using testing_support::FindOnRow;
using testing_support::RowText;
using tui::Palette;
using enum tui::Role;
namespace key = tui::key;

namespace {

constexpr const char* kIndex = "C:\\KORVANE\\ID_1\\ID_1.IDX";

std::string Name(int i) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "F%04d.ZIP", i);
    return buf;
}

// n files F0001.ZIP...; file i has size 100 × i and the line "Fichier i".
std::vector<IndexedFile> Files(int n) {
    std::vector<IndexedFile> files;
    for (int i = 1; i <= n; ++i)
        files.push_back({Name(i), static_cast<uint32_t>(100 * i), dos::PackDosDate(1994, 10, 28),
                         dos::PackDosTime(21, 23, 0), 0x21, {"Fichier " + std::to_string(i)}});
    return files;
}

class Browser : public lists_fixture::ListScreen {
protected:
    void SetUp() override {
        ListScreen::SetUp();
        settings::Current() = settings::Settings{};
        dos::SetShiftFlags(0);
    }
    void WriteIndex(const std::vector<IndexedFile>& files, uint16_t current = 1, uint8_t row = 1) {
        WriteIndexBytes(catalogue_fixture::DirectoryIndex(files, current, row));
    }
    void WriteIndexBytes(const std::string& bytes) { drives.MakeFile('C', "KORVANE/ID_1/ID_1.IDX", bytes); }
    std::string IndexBytes() const {
        std::ifstream in(drives.Host('C', "KORVANE/ID_1/ID_1.IDX"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Runs the browser on the script and looks at the screen it showed last.
    // The script ends with a pause long enough for one pass of the browse loop.
    // A run cut short by the end of a script may leave a message box open: forgotten.
    void Look() {
        testing_support::ResetToolkit();
        script->Idle(200);
        ShowUntilScriptEnds([&] { browser::OpenBrowser(kIndex, "D:\\FILES", hooks); });
    }
    // Runs the browser to its end (the script ends with Esc).
    void Run() {
        testing_support::ResetToolkit();
        script->Idle(200);
        EXPECT_NO_THROW(browser::OpenBrowser(kIndex, "D:\\FILES", hooks));
    }

    // The list row whose name column is drawn as the cursor line, 0 when none or several.
    static int CursorRow() {
        int found = 0;
        for (int row = 2; row <= 22; ++row) {
            const uint8_t a = Attr(5, row);
            if (a == Palette(FileCursor7) || a == Palette(FileMarkedCursor25)) found = found ? -1 : row;
        }
        return found;
    }
    // A click held long enough for a whole pass of the browse loop's mouse tests.
    void Tap(int col, int row, int buttons = tui::kLeftButton) { script->Press(col, row, buttons, 60).Release(); }

    static std::string ListName(int row) { return RowText(row, 4, 12); }

    browser::BrowserHooks hooks;
};

TEST_F(Browser, LayoutOfTheScreen) {
    WriteIndex(Files(3));
    Look();
    EXPECT_EQ(Char(18, 2), 0x1E);
    EXPECT_EQ(Char(18, 22), 0x1F);
    EXPECT_EQ(Char(18, 10), 0xB3);
    EXPECT_EQ(Char(20, 3), 0x1B);
    EXPECT_EQ(Char(78, 3), 0x1A);
    EXPECT_EQ(Attr(50, 3), Palette(BrowserPane23));
    EXPECT_NE(FindOnRow(2, "Recherche"), 0);
    EXPECT_EQ(RowText(19, 20, 78), "│   Fichier   │ Octets │        Date       │  Heure  │Attr│"_cp);
    EXPECT_EQ(RowText(21, 20, 78), "│   F0001.ZIP │    100 │   28 Octobre 1994 │ 21h 23m │AR..│"_cp);
    EXPECT_EQ(Attr(30, 21), Palette(Value5));
    EXPECT_EQ(RowText(4, 20, 78), "Fichier 1" + std::string(50, ' '));
    EXPECT_EQ(Attr(20, 4), Palette(PlainText3));
    for (auto [col, text] : {std::pair{5, "Chercher"}, {22, "Décompacter"}, {38, "Copier"}, {49, "Setup"},
                             {59, "Aide"}, {68, "Quitter"}})
        EXPECT_EQ(FindOnRow(24, dos::Utf8ToCp437(text)), col + 1) << text;
    EXPECT_EQ(Attr(7, 24), Palette(DefaultButton13));   // "[C]hercher" selected
    EXPECT_EQ(ListName(2), "F0001.ZIP");
    EXPECT_EQ(ListName(4), "F0003.ZIP");
    EXPECT_EQ(RowText(5, 2, 16), std::string(15, ' '));
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(Char(1, 1), 0xC9);   // no mark: the frame corner
}

TEST_F(Browser, OneFileStaysCurrentWhateverTheMove) {
    WriteIndex(Files(1));
    for (tui::KeyCode k : {key::Up, key::Down, key::PgUp, key::PgDn, key::Home, key::End}) script->Extended(k);
    Look();
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(ListName(2), "F0001.ZIP");
    EXPECT_EQ(RowText(3, 2, 16), std::string(15, ' '));
}

TEST_F(Browser, ReopensWhereItWasLeft) {
    WriteIndex(Files(100), 57, 5);
    Look();
    EXPECT_EQ(ListName(2), Name(53));
    EXPECT_EQ(ListName(22), Name(73));
    EXPECT_EQ(CursorRow(), 6);
    EXPECT_EQ(ListName(6), Name(57));
    EXPECT_EQ(RowText(4, 20, 30), "Fichier 57 ");

    // Down twice, End, PgUp: the position goes back into the header.
    script->Extended(key::Down).Extended(key::Down).Extended(key::End).Extended(key::PgUp).Keys("\x1B");
    Run();
    const std::string bytes = IndexBytes();
    EXPECT_EQ(uint8_t(bytes[13]), 80);   // file 80 on the top row
    EXPECT_EQ(uint8_t(bytes[15]), 1);
}

TEST_F(Browser, ScrollingAtTheEdgesOfThePage) {
    WriteIndex(Files(40), 21, 21);
    script->Extended(key::Down).Extended(key::Down);
    Look();
    EXPECT_EQ(ListName(2), Name(3));
    EXPECT_EQ(ListName(22), Name(23));
    EXPECT_EQ(CursorRow(), 22);
    EXPECT_EQ(RowText(21, 21, 32), "   F0023.ZIP");
}

// Marks set with Ctrl+Enter are written back with keepMarks on, and neither
// read nor written with it off; operation flags are written in both cases.
TEST_F(Browser, MarksAndKeepMarks) {
    auto files = Files(5);
    files[4].mark = 1;
    files[3].operation = 2;
    WriteIndex(files);
    script->Key('\n', 0x1C, dos::kShiftCtrl).Key('\n', 0x1C, dos::kShiftCtrl);
    Look();
    EXPECT_EQ(Char(1, 1), 0xFE);   // ■
    EXPECT_EQ(Attr(5, 2), Palette(FileMarked24));
    EXPECT_EQ(Attr(5, 3), Palette(FileMarked24));
    EXPECT_EQ(CursorRow(), 4);
    EXPECT_EQ(Char(2, 5), 0xFB);   // √ for a copied file
    EXPECT_EQ(Attr(2, 5), Palette(MarkTwo38));
    EXPECT_EQ(browser::State().markedCount, 3);
    EXPECT_EQ(browser::State().markedBytes, 100u + 200u + 500u);

    const std::string before = IndexBytes();
    for (int i = 0; i < 3; ++i) script->Key('\n', 0x1C, dos::kShiftCtrl);
    script->Keys("\x1B");
    Run();
    std::string expected = before;
    expected[13] = 4;
    expected[15] = 4;
    for (int r : {0, 1, 2}) expected[16 + 30 * r + 1] = 1;
    EXPECT_EQ(IndexBytes(), expected);

    settings::Current().keepMarks = false;
    WriteIndex(files);
    script->Key('\n', 0x1C, dos::kShiftCtrl);
    Look();
    EXPECT_EQ(browser::State().markedCount, 1);   // the mark in the file is not read
    WriteIndex(files);
    const std::string unmarked = IndexBytes();
    script->Key('\n', 0x1C, dos::kShiftCtrl).Keys("\x1B");
    Run();
    expected = unmarked;
    expected[13] = 2;
    expected[15] = 2;
    EXPECT_EQ(IndexBytes(), expected);
}

// The switch is a setting like any other: the exit saves it.
TEST_F(Browser, InsertHidesTheOperationMarks) {
    auto files = Files(3);
    files[0].operation = 1;
    WriteIndex(files);
    settings::TakeAsStored();
    Look();
    EXPECT_EQ(Char(2, 2), 0xFB);
    EXPECT_EQ(Attr(2, 2), Palette(MarkOne37));
    script->Extended(key::Ins);
    Look();
    EXPECT_EQ(Char(2, 2), ' ');
    EXPECT_FALSE(settings::Current().flagCopiedTitles);
    EXPECT_TRUE(settings::Modified());
}

TEST_F(Browser, MovesToMarkedAndFlaggedFiles) {
    auto files = Files(60);
    files[44].mark = 1;
    files[9].operation = 1;
    WriteIndex(files);
    script->Extended(key::CtrlHome);   // Ctrl+Home: the first marked file, recentred
    Look();
    EXPECT_EQ(ListName(2), Name(40));   // fewer than 21 follow: the last page
    EXPECT_EQ(ListName(CursorRow()), Name(45));
    EXPECT_TRUE(script->beeps.empty());
    script->Extended(key::CtrlHome).Extended(key::CtrlPgDn);   // then Ctrl+PgDn finds none after it: a beep
    Look();
    EXPECT_EQ(ListName(CursorRow()), Name(45));
    EXPECT_EQ(script->beeps.size(), 1u);

    script->beeps.clear();
    script->Extended(key::PgDn, dos::kShiftLeft);   // left Shift: the next file with a flag
    Look();
    EXPECT_EQ(ListName(2), Name(10));
    EXPECT_EQ(CursorRow(), 2);

    // The separator's arrows with Ctrl are the marked-file moves; with left Shift, nothing.
    files[49].mark = 1;
    WriteIndex(files);
    dos::SetShiftFlags(dos::kShiftCtrl);
    Tap(18, 22);   // Ctrl+PgDn from the first file
    Look();
    EXPECT_EQ(ListName(CursorRow()), Name(45));
    dos::SetShiftFlags(dos::kShiftCtrl);
    Tap(18, 22, tui::kRightButton);   // Ctrl+End
    Look();
    EXPECT_EQ(ListName(CursorRow()), Name(50));
    dos::SetShiftFlags(dos::kShiftLeft);
    Tap(18, 22);
    Tap(18, 22, tui::kRightButton);
    Look();
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(ListName(2), Name(1));
    files[49].mark = 0;

    // No file marked: the four marked-file moves do nothing, without a beep.
    files[44].mark = 0;
    WriteIndex(files);
    script->beeps.clear();
    script->Extended(key::Down).Extended(key::CtrlHome).Extended(key::CtrlPgUp).Extended(key::CtrlPgDn).Extended(key::CtrlEnd);
    Look();
    EXPECT_EQ(CursorRow(), 3);
    EXPECT_TRUE(script->beeps.empty());
}

TEST_F(Browser, ClearingMarksAsksFirst) {
    auto files = Files(4);
    files[1].mark = files[2].mark = 1;
    WriteIndex(files);
    script->Keys("S");   // the code of Del
    Look();
    EXPECT_NE(FindOnRow(10, "Confirmez la suppression de la s\x82lection multiple"), 0);
    EXPECT_EQ(FindOnRow(8, "Message") > 22, true);

    script->Keys("S").Keys("\r");
    Look();
    EXPECT_EQ(browser::State().markedCount, 0);
    EXPECT_EQ(Char(1, 1), 0xC9);
    EXPECT_EQ(Attr(5, 3), Palette(FileLine4));

    Tap(1, 1);
    script->Keys("\x1B");   // a click on the indicator asks too; Esc keeps the marks
    Look();
    EXPECT_EQ(browser::State().markedCount, 2);
}

TEST_F(Browser, SidewaysScrollingAndLongDescriptions) {
    auto files = Files(2);
    files[0].lines.clear();
    for (int i = 1; i <= 20; ++i) files[0].lines.push_back("ligne " + std::to_string(i));
    std::string wide;
    for (int i = 0; i < 200; ++i) wide += static_cast<char>('a' + i % 26);
    files[0].lines[1] = wide;
    WriteIndex(files);
    Look();
    EXPECT_EQ(RowText(17, 20, 27), "ligne 14");
    EXPECT_EQ(RowText(5, 20, 78), wide.substr(0, 59));

    for (int i = 0; i < 5; ++i) script->Extended(key::Right);
    Look();
    EXPECT_EQ(RowText(5, 20, 78), wide.substr(5, 59));
    EXPECT_EQ(RowText(4, 20, 22), " 1 ");

    for (int i = 0; i < 5; ++i) script->Extended(key::Right);
    script->Extended(key::Down).Extended(key::Up);   // another file: its first character again
    Look();
    EXPECT_EQ(RowText(5, 20, 78), wide.substr(0, 59));

    // Right up to first column 255: past the 128 characters kept, blanks.
    for (int i = 0; i < 300; ++i) script->Extended(key::Right);
    Look();
    EXPECT_EQ(browser::State().firstColumn, 255);
    EXPECT_EQ(RowText(5, 20, 78), std::string(59, ' '));
    for (int i = 0; i < 150; ++i) script->Extended(key::Right);
    for (int i = 0; i < 30; ++i) script->Extended(key::Left);
    Look();
    EXPECT_EQ(browser::State().firstColumn, 121);
    EXPECT_EQ(RowText(5, 20, 27), wide.substr(120, 8));
    EXPECT_EQ(RowText(5, 28, 78), std::string(51, ' '));
}

// 30 files; the first has a description of 67 lines, "ligne 1" to "ligne 67".
std::vector<IndexedFile> WithLongDescription() {
    auto files = Files(30);
    files[0].lines.clear();
    for (int i = 1; i <= 67; ++i) files[0].lines.push_back("ligne " + std::to_string(i));
    return files;
}

TEST_F(Browser, ALongDescriptionScrollsToItsLastLineAndANewFileStartsAtItsFirst) {
    WriteIndex(WithLongDescription());
    Look();
    EXPECT_EQ(RowText(4, 20, 27), "ligne 1 ");
    EXPECT_EQ(RowText(3, 74, 76), "\xC4\xC4\x1F");   // lines below only

    for (int i = 0; i < 60; ++i) script->Extended(key::Down, dos::kShiftLeft);
    Look();
    EXPECT_EQ(RowText(4, 20, 27), "ligne 54");
    EXPECT_EQ(RowText(17, 20, 27), "ligne 67");
    EXPECT_EQ(RowText(3, 74, 76), "\xC4\x1E\xC4");   // lines above only
    EXPECT_EQ(browser::State().current, 0);           // the list stays

    for (int i = 0; i < 60; ++i) script->Wheel(40, 10, 1);
    Look();
    EXPECT_EQ(RowText(17, 20, 27), "ligne 67");
    EXPECT_EQ(browser::State().current, 0);

    // Ctrl+Down and Ctrl+Up as well, a press on the rule's marks, and Left and Right on top of it.
    script->Extended(145).Extended(145).Extended(145).Extended(141).Click(76, 3);
    script->Extended(key::Right).Extended(key::Right);
    Look();
    EXPECT_EQ(browser::State().firstLine, 4);
    EXPECT_EQ(RowText(4, 20, 24), "gne 4");
    EXPECT_EQ(RowText(3, 74, 76), "\xC4\x1E\x1F");

    script->Extended(key::Down, dos::kShiftLeft).Extended(key::Down).Extended(key::Up);
    Look();
    EXPECT_EQ(browser::State().firstLine, 1);
    EXPECT_EQ(RowText(4, 20, 27), "ligne 1 ");
}

// The text search pauses on the file whose line 30 holds the text: scrolled
// down during the pause, the line shows it marked.
TEST_F(Browser, TheTextSearchMarksAFindBelowThePane) {
    auto files = WithLongDescription();
    files[0].lines[29] = "ligne 30: the NEEDLE";
    files[0].name = "ZZLAST.ZIP";
    std::swap(files[0], files[29]);
    WriteIndex(files);
    settings::Current().searchPause = true;
    script->Extended(key::AltR).Keys("needle").Key('\r');
    for (int i = 0; i < 16; ++i) script->Extended(key::Down, dos::kShiftLeft);
    Look();
    EXPECT_EQ(browser::State().current, 29);
    EXPECT_EQ(RowText(17, 20, 39), "ligne 30: the NEEDLE");
    EXPECT_EQ(Attr(34, 17), Palette(Translated28));
    EXPECT_EQ(Attr(33, 17), Palette(PlainText3));
    EXPECT_NE(FindOnRow(24, "Stop"), 0);   // still pausing
}

TEST_F(Browser, TheWheelMovesTheListUnderThePointerThreeFilesAStep) {
    WriteIndex(WithLongDescription());
    script->Wheel(8, 10, 1);
    Look();
    EXPECT_EQ(browser::State().current, 3);
    EXPECT_EQ(CursorRow(), 5);
    EXPECT_EQ(RowText(4, 20, 28), "Fichier 4");
    EXPECT_EQ(RowText(3, 74, 76), "\xC4\xC4\xC4");   // it fits: the rule as it was

    for (int i = 0; i < 10; ++i) script->Wheel(18, 2, 1);   // on the separator too, down to the last page
    script->Wheel(8, 10, -1);
    Look();
    EXPECT_EQ(browser::State().current, 26);
    EXPECT_EQ(CursorRow(), 19);

    // Nothing scrolls under a wheel away from the list and the pane, and the
    // driver's pointer and buttons never move with it.
    Look();
    std::string before;
    for (int row = 1; row <= 25; ++row) before += RowText(row);
    const dos::MouseDriver mouse = dos::Mouse();
    script->Wheel(40, 24, 1).Wheel(1, 25, -1).Wheel(60, 20, 1);
    Look();
    std::string after;
    for (int row = 1; row <= 25; ++row) after += RowText(row);
    EXPECT_EQ(after, before);
    EXPECT_EQ(dos::Mouse().x, mouse.x);
    EXPECT_EQ(dos::Mouse().y, mouse.y);
    EXPECT_EQ(dos::Mouse().buttons, mouse.buttons);
}

TEST_F(Browser, SearchTextIsHighlighted) {
    auto files = Files(1);
    files[0].lines = {std::string("Un éditeur de texte, l'editeur"_cp)};
    WriteIndex(files);
    settings::Current().textSearchText = "EDITEUR";
    Look();
    EXPECT_EQ(Attr(23, 4), Palette(Translated28));
    EXPECT_EQ(Attr(29, 4), Palette(Translated28));
    EXPECT_EQ(Attr(30, 4), Palette(PlainText3));
    EXPECT_EQ(Attr(43, 4), Palette(Translated28));
    EXPECT_EQ(RowText(4, 20, 49), "Un éditeur de texte, l'editeur"_cp);
}

TEST_F(Browser, MouseOnTheListAndItsArrows) {
    WriteIndex(Files(60));
    Tap(8, 7);   // a line: the cursor goes there
    Look();
    EXPECT_EQ(CursorRow(), 7);
    EXPECT_EQ(RowText(4, 20, 29), "Fichier 6 ");

    Tap(18, 22, tui::kRightButton);   // right click on the down arrow: End
    Look();
    EXPECT_EQ(ListName(22), Name(60));
    EXPECT_EQ(CursorRow(), 22);

    // Dragging below the list scrolls it.
    script->Press(8, 20).Move(8, 23, 4).Release();
    Look();
    EXPECT_GT(browser::State().current, 18);
    EXPECT_EQ(CursorRow(), 22);
    EXPECT_EQ(ListName(22), Name(browser::State().Number()));
}

TEST_F(Browser, CtrlClickTogglesTheMarks) {
    WriteIndex(Files(30));
    dos::SetShiftFlags(dos::kShiftCtrl);
    Tap(8, 2);   // the cursor line: toggled once
    Look();
    EXPECT_EQ(browser::State().markedCount, 1);
    EXPECT_EQ(browser::State().files[0].mark, 1);

    dos::SetShiftFlags(dos::kShiftCtrl);
    script->Press(8, 4).Move(8, 5).Move(8, 6).Release();   // a drag toggles every line passed
    Look();
    EXPECT_EQ(browser::State().markedCount, 3);
    EXPECT_EQ(browser::State().files[2].mark + browser::State().files[3].mark + browser::State().files[4].mark, 3);
    EXPECT_EQ(Char(1, 1), 0xFE);
}

TEST_F(Browser, ButtonsAndLeaving) {
    WriteIndex(Files(3));
    // Tab selects "[D]écompacter"; Esc still leaves. "A" (the code of F7) does nothing harmful.
    script->Keys("\t").Keys("A").Keys("\x1B");
    Run();
    EXPECT_EQ(browser::State().selectedButton, 6);

    // Enter on "[Q]uitter" does nothing; the browser stays.
    script->Keys("\t\t\t\t\t").Keys("\r");
    Look();
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(Attr(71, 24), Palette(DefaultButton13));

    // Setup and Options without their hooks here: neither a beep nor leaving.
    script->Extended(key::AltI).Extended(key::AltS);
    script->beeps.clear();
    Look();
    EXPECT_TRUE(script->beeps.empty());
    EXPECT_EQ(CursorRow(), 2);

    Tap(70, 24);   // "[Q]uitter"
    Run();
}

TEST_F(Browser, ReadOnlyNoteStaysWholeUnderTheButtons) {
    WriteIndex(Files(3));
    std::filesystem::permissions(drives.Host('C', "KORVANE/ID_1/ID_1.IDX"), std::filesystem::perms::owner_read);
    Look();
    EXPECT_EQ(FindOnRow(25, "Catalogue en lecture seule"), 28) << RowText(25);
    script->Keys("\t");   // the buttons drawn again
    Look();
    EXPECT_EQ(FindOnRow(25, "Catalogue en lecture seule"), 28) << RowText(25);
}

TEST_F(Browser, AWriteBackThatFailsSaysSoOnRow25) {
    WriteIndex(Files(3));
    script->Extended(key::Down).Keys("\x1B");   // a new position to write back
    testing_support::FullDiskAfter full(0);
    Look();
    EXPECT_EQ(FindOnRow(25, "Ecriture impossible"), 31) << RowText(25);
}

TEST_F(Browser, SearchesOpenFromTheirKeysAndClicks) {
    WriteIndex(Files(30));
    for (auto open : {std::function<void()>([&] { script->Extended(key::AltR); }),
                      std::function<void()>([&] { script->Extended(key::F5); }),
                      std::function<void()>([&] { Tap(25, 2); }),     // "[R]echerche"
                      std::function<void()>([&] { Tap(40, 8); })}) {  // the description pane
        open();
        Look();
        EXPECT_EQ(RowText(4, 44, 52), "RECHERCHE");
        EXPECT_EQ(RowText(7, 34, 65), std::string("Saisissez la chaîne à rechercher"_cp));
    }
    // The name search: the list follows the name typed.
    script->Extended(key::AltC).Keys("f0012");
    Look();
    EXPECT_EQ(ListName(2), "F0012.ZIP");
    EXPECT_EQ(Attr(5, 2), Palette(FileCursor7));
    Tap(7, 24);   // "[C]hercher"
    script->Keys("f0003");
    Look();
    EXPECT_EQ(ListName(2), "F0003.ZIP");
}

TEST_F(Browser, AltWAsksToQuit) {
    WriteIndex(Files(3));
    int asked = 0, exited = 0;
    hooks.askQuit = [&](int col) {
        EXPECT_EQ(col, 28);
        return ++asked == 2;
    };
    hooks.exitProgram = [&] { ++exited; };
    script->Extended(key::Down).Extended(key::AltW).Extended(key::Down).Extended(key::AltW);
    Run();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(uint8_t(IndexBytes()[13]), 3);   // closed before the exit
}

TEST_F(Browser, FilesThatDoNotOpen) {
    Look();   // no file
    EXPECT_EQ(FindOnRow(10, "Acc\x82s au fichier impossible !"), 37);

    WriteIndexBytes("KORVANE02 not an index");
    Look();
    EXPECT_EQ(FindOnRow(10, "Le fichier INDEX n'est pas reconnu !"), 32);

    WriteIndex({});   // no record: no message, back at once
    int desktops = 0;
    hooks.drawDesktop = [&] { ++desktops; };
    Run();
    EXPECT_EQ(desktops, 1);
}

}  // namespace

namespace {

// Printing from the browser: what LPT1 receives.
class BrowserPrinting : public Browser {
protected:
    void SetUp() override {
        Browser::SetUp();
        dos::SetPrinterCapture(&printed);
    }
    void TearDown() override { dos::SetPrinterCapture(nullptr); }
    std::string printed;
};

TEST_F(BrowserPrinting, MarkedFilesInListOrderOrTheCurrentOne) {
    auto files = Files(5);
    files[1].mark = files[3].mark = 1;
    files[3].lines.push_back("second line");
    WriteIndex(files);
    script->Extended(key::AltM);
    Look();
    const std::string end = "\x12", start = "\x0f";
    EXPECT_EQ(printed, end + "F0002.ZIP\r\n" + start + "  Fichier 2\r\n " + end + "\r\n" +   //
                           "F0004.ZIP\r\n" + start + "  Fichier 4\r\n  second line\r\n " + end + "\r\n");

    printed.clear();
    WriteIndex(Files(5), 3, 3);
    script->Keys("A");   // shares its code with F7
    Look();
    EXPECT_EQ(printed, end + "F0003.ZIP\r\n" + start + "  Fichier 3\r\n " + end + "\r\n");
}

TEST_F(BrowserPrinting, NoPrinterBeepsAndPrintsNothing) {
    dos::SetPrinterCapture(nullptr);
    dos::LoadMachineFile("C: " + drives.Host('C') + "\nD: " + drives.Host('D') + "\n");
    WriteIndex(Files(2));
    script->Extended(65);   // F7
    Look();
    EXPECT_FALSE(script->beeps.empty());
}

}  // namespace

namespace {

TEST_F(BrowserPrinting, ThroughAPrintingCommand) {
    dos::SetPrinterCapture(nullptr);
    const std::string out = drives.Host('C', "lpr.out");
    drives.MakeFile('C', "lpr", "#!/bin/sh\ncat > \"$1\"\n");
    std::filesystem::permissions(drives.Host('C', "lpr"), std::filesystem::perms::owner_all);
    dos::LoadMachineFile("C: " + drives.Host('C') + "\nD: " + drives.Host('D') + "\nLPT1: |" + drives.Host('C', "lpr") +
                         " " + out + "\n");
    WriteIndex(Files(2), 2, 2);
    script->Extended(key::AltM);
    Look();
    std::ifstream in(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\x12" "F0002.ZIP\r\n\x0f  Fichier 2\r\n \x12\r\n");
}

}  // namespace

namespace {

// Unpacking and copying from the browser, the tools recorded instead of run.
class BrowserProcessing : public Browser {
protected:
    void SetUp() override {
        Browser::SetUp();
        settings::Settings& s = settings::Current();
        s.copierPath = "C:\\DOS\\XCOPY.EXE";
        s.decompressorPath = {"C:\\DOS\\ARJ.EXE", "C:\\DOS\\LHA.EXE", "C:\\DOS\\PKUNZIP.EXE"};
        s.destinationDir = "C:\\TEMP";
        s.pauseAfterDosRun = false;
        for (const char* tool : {"XCOPY.EXE", "ARJ.EXE", "LHA.EXE", "PKUNZIP.EXE"})
            drives.MakeFile('C', std::string("DOS/") + tool, "tool");
        dos::SetChildRecorder([this](dos::ChildCall& call) {
            calls.push_back(call.program + " " + call.tail);
            return exitCode;
        });
    }
    void TearDown() override { dos::SetChildRecorder({}); }
    std::vector<IndexedFile> Archives(std::vector<std::string> names) {
        std::vector<IndexedFile> files;
        for (const std::string& name : names) {
            files.push_back({name, 1000, dos::PackDosDate(1994, 10, 28), 0, 0x20, {"archive " + name}});
            drives.MakeFile('C', "CD/FILES/" + name, "archive");
        }
        return files;
    }
    void RunIn(bool toTheEnd) {
        testing_support::ResetToolkit();
        script->Idle(200);
        auto open = [&] { browser::OpenBrowser(kIndex, "C:\\CD\\FILES", hooks); };
        if (toTheEnd) EXPECT_NO_THROW(open());
        else ShowUntilScriptEnds(open);
    }
    // The operation flags as the index file holds them.
    std::vector<int> Flags(uint32_t count) {
        dos::File f;
        EXPECT_EQ(f.Open(kIndex, dos::OpenMode::Read), dos::kOk);
        std::vector<int> flags;
        catalogue::FileRecord record;
        for (uint32_t r = 0; r < count && catalogue::ReadFileRecord(f, r, record) == dos::kOk; ++r)
            flags.push_back(record.operation);
        return flags;
    }
    std::vector<std::string> calls;
    int exitCode = 0;
};

TEST_F(BrowserProcessing, MarkedArchivesInStrictModeGetTheirToolAndFolder) {
    auto files = Archives({"A.ZIP", "B.ARJ", "C.LZH", "D.ZIP"});
    files[0].mark = files[1].mark = files[2].mark = 1;
    WriteIndex(files);
    script->Extended(key::AltD).Keys("\r").Keys("\x1B");   // the field holds C:\TEMP\? already
    RunIn(true);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "C:\\DOS\\PKUNZIP.EXE -e -d -o C:\\CD\\FILES\\A.ZIP C:\\TEMP\\A\\",
                         "C:\\DOS\\ARJ.EXE e -y C:\\CD\\FILES\\B.ARJ C:\\TEMP\\B\\",
                         "C:\\DOS\\LHA.EXE e -m -c C:\\CD\\FILES\\C.LZH C:\\TEMP\\C\\",
                     }));
    EXPECT_EQ(Flags(4), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_TRUE(drives.Exists('C', "TEMP/B"));   // made before the tool runs
}

TEST_F(BrowserProcessing, TheCurrentFileAloneAndTheModeButton) {
    WriteIndex(Archives({"DOOM.ZIP"}));
    script->Extended(key::AltD).Idle(40);
    RunIn(false);
    EXPECT_EQ(RowText(9, 24, 36), "C:\\TEMP\\DOOM ");
    EXPECT_GT(FindOnRow(15, "Strict"), 0);
    EXPECT_GT(FindOnRow(4, "DECOMPRESSION"), 0);

    script->Extended(key::AltD).Extended(key::AltR).Idle(40);   // free mode takes the name off again
    RunIn(false);
    EXPECT_EQ(RowText(9, 24, 36), "C:\\TEMP      ");
    EXPECT_GT(FindOnRow(15, "Libre"), 0);

    script->Extended(key::AltD).Extended(key::AltR).Keys("\r").Keys("\x1B");
    RunIn(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C:\\DOS\\PKUNZIP.EXE -e -d -o C:\\CD\\FILES\\DOOM.ZIP C:\\TEMP\\"}));
}

TEST_F(BrowserProcessing, AFailedToolKeepsTheFlagAndALaterCopySetsIt) {
    WriteIndex(Archives({"DOOM.ZIP"}));
    exitCode = 1;
    script->Extended(key::AltD).Keys("\r").Keys("\x1B");
    RunIn(true);
    EXPECT_EQ(Flags(1), (std::vector<int>{0}));
    exitCode = 0;
    script->Extended(key::AltO).Keys("\r").Keys("\x1B");
    RunIn(true);
    EXPECT_EQ(Flags(1), (std::vector<int>{2}));
    EXPECT_EQ(calls.back(), "C:\\DOS\\XCOPY.EXE /Y C:\\CD\\FILES\\DOOM.ZIP C:\\TEMP\\DOOM\\");
}

TEST_F(BrowserProcessing, AMissingToolOrSourceIsNamedAndEscAbandons) {
    settings::Current().copierPath = "XCOPY.EXE";
    auto files = Archives({"A.ZIP", "B.ZIP"});
    files[0].mark = files[1].mark = 1;
    WriteIndex(files);
    script->Extended(key::AltO).Keys("\r").Idle(40);
    RunIn(false);
    EXPECT_GT(FindOnRow(10, std::string("Décompacteur (XCOPY.EXE) inaccessible. ESC pour abandonner."_cp)), 0);

    std::filesystem::remove(drives.Host('C', "CD/FILES/A.ZIP"));
    script->Extended(key::AltD).Keys("\r").Keys("\r").Keys("\x1B");   // Enter skips A.ZIP, B.ZIP runs
    RunIn(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C:\\DOS\\PKUNZIP.EXE -e -d -o C:\\CD\\FILES\\B.ZIP C:\\TEMP\\B\\"}));
    EXPECT_EQ(Flags(2), (std::vector<int>{0, 1}));
}

// A link planted at the destination would have the tool write off the drive.
TEST_F(BrowserProcessing, ADestinationThatALinkTakesOffItsDriveIsRefused) {
    const std::filesystem::path outside = testing_support::MakeTempDir("korv-outside");
    const std::string refused(std::string_view("Impossible de créer le répertoire de destination"_cp));
    auto onScreen = [](const std::string& text) {
        for (int row = 1; row <= 25; ++row)
            if (FindOnRow(row, text) > 0) return true;
        return false;
    };
    struct Case {
        const char* name;
        const char* linkAt;      // below C:, made a link to target
        bool toOutside;
        uint8_t operation;
    } cases[] = {
        {"the destination a link out", "TEMP/DOOM", true, key::AltD},
        {"a directory above it a link out", "TEMP", true, key::AltO},
        {"a link that stays on the drive", "TEMP/DOOM", false, key::AltD},
    };
    WriteIndex(Archives({"DOOM.ZIP"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        std::filesystem::remove_all(drives.Host('C', "TEMP"));
        drives.MakeDir('C', "TEMP");
        drives.MakeDir('C', "ELSEWHERE");
        std::filesystem::remove_all(drives.Host('C', c.linkAt));
        std::filesystem::create_directory_symlink(c.toOutside ? outside : std::filesystem::path(drives.Host('C', "ELSEWHERE")),
                                                  drives.Host('C', c.linkAt));
        script->Extended(c.operation).Keys("\r").Idle(40);
        RunIn(false);
        EXPECT_EQ(onScreen(refused), c.toOutside);
        EXPECT_EQ(calls.size(), c.toOutside ? 0u : 1u);
        EXPECT_TRUE(std::filesystem::is_empty(outside));
    }
    std::filesystem::remove_all(outside);
}

TEST_F(BrowserProcessing, ADestinationWithShellSyntaxIsPlainText) {
    WriteIndex(Archives({"DOOM.ZIP"}));
    // The first Enter shows the strict destination with the name added, the second takes it.
    script->Extended(key::AltD).Keys("c:\\t;$(touch x)").Keys("\r").Keys("\r").Keys("\x1B");
    RunIn(true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "C:\\DOS\\PKUNZIP.EXE -e -d -o C:\\CD\\FILES\\DOOM.ZIP C:\\T;$(TOUCH X)\\DOOM\\");
}

}  // namespace
