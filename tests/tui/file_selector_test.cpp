#include "tui/file_selector.h"

#include <gtest/gtest.h>

#include "dos/codepage.h"
#include "dos/printer.h"
#include "support/screen_text.h"
#include "support/snapshot_script.h"
#include "support/temp_drives.h"
#include "tui/text.h"
#include "tui/window.h"

using namespace dos::literals;
using testing_support::Attr;
using testing_support::Char;
using testing_support::FindOnRow;
using testing_support::RowText;
namespace key = tui::key;

namespace {

// The selector at column 12, row 3: the filter field on row 4, the search
// input at column 44, the list window from row 6 with its entries from row 7
// in columns 13 to 68, the arrows in column 69, the filter-state cell in column 12.
constexpr int kCol = 12, kRow = 3, kFirstRow = 7, kArrowCol = 69;
constexpr uint8_t kCtrlF1 = 94, kF10 = 68;

class Selector : public ::testing::Test {
protected:
    void SetUp() override { Again(); }
    // A fresh machine and request, after a run the script ended.
    void Again() {
        script = &testing_support::UseSnapshotScript();
        request = {};
        request.path = "C:\\A\\B";
    }

    void Files(std::string_view dir, const std::vector<std::string>& names) {
        for (const std::string& n : names) drives.MakeFile('C', std::string(dir) + "/" + n, "x");
    }

    tui::KeyCode Run() {
        tui::KeyCode k = key::None;
        EXPECT_NO_THROW(tui::SelectFile(kCol, kRow, request, chosen, k));
        EXPECT_EQ(tui::WindowDepth(), 0);
        return k;
    }
    void RunAndLook() {
        testing_support::ShowUntilScriptEnds(*script, [&] {
            tui::KeyCode k;
            tui::SelectFile(kCol, kRow, request, chosen, k);
        });
    }
    // The list row drawn as the highlight (files 4Fh, directories 1Fh), 0 when none.
    static int HighlightRow() {
        for (int row = kFirstRow; row < 25; ++row)
            if (Attr(14, row) == 0x4F || Attr(14, row) == 0x1F) return row;
        return 0;
    }
    static std::string Name(int row) { return RowText(row, 14, 21) + RowText(row, 23, 25); }   // base and extension

    testing_support::TempDrives drives{"CG"};
    testing_support::SnapshotScript* script = nullptr;
    tui::SelectorRequest request;
    tui::SelectorEntry chosen;
};

TEST_F(Selector, ListWindowLinesAndLooks) {
    Files("A/B", {"DOOM.ZIP", "README.TXT"});
    drives.MakeDir('C', "A/B/SUB");
    script->Keys("\r");
    RunAndLook();
    EXPECT_EQ(FindOnRow(3, " Filtre "), 22);
    EXPECT_EQ(FindOnRow(3, " Cherche "), 52);
    EXPECT_EQ(FindOnRow(6, " C:\\A\\B "), 37);
    EXPECT_EQ(Attr(38, 6), 0x78);
    EXPECT_EQ(Char(12, 6), 0xFE);   // the close box
    // "..", DOOM.ZIP, README.TXT, SUB: rows 7 to 10, the frame on row 11.
    EXPECT_EQ(RowText(7, 13, 68), " ..           \xB3         Rep \xB3 .... \xB3" + RowText(7, 49, 68));
    EXPECT_EQ(RowText(8, 13, 30), " DOOM     ZIP \xB3   ");
    EXPECT_EQ(Name(10), "SUB        ");
    EXPECT_EQ(Char(12, 11), 0xC0);
    EXPECT_EQ(Attr(14, 7), 0x1F);   // ".." under the highlight
    EXPECT_EQ(Attr(14, 8), 0x70);
    EXPECT_EQ(Attr(14, 10), 0x71);  // a directory
    EXPECT_EQ(Attr(27, 7), 0x70);   // a separator keeps the frame's colour
    EXPECT_EQ(Char(12, 10), 0x12);  // directories unfiltered
    EXPECT_EQ(Char(kArrowCol, 7), 0xB3);   // four entries fit: no arrows
}

TEST_F(Selector, FileChosenWithEnterAndFilterKept) {
    Files("A/B", {"DOOM.ZIP", "README.TXT", "ZIP2.TXT"});
    script->Keys("zip\r").Extended(key::Down).Keys("\r");
    EXPECT_EQ(Run(), key::Enter);
    EXPECT_EQ(chosen.name, "ZIP2.TXT");
    EXPECT_EQ(chosen.size, 1u);
    EXPECT_EQ(request.filter, "ZIP");
    EXPECT_EQ(request.path, "C:\\A\\B");
}

TEST_F(Selector, EscInTheListGoesBackToTheFilterAndEscThereGivesUp) {
    Files("A/B", {"DOOM.ZIP"});
    script->Keys("\r\x1B").Keys("X\x1B");   // the edit left with Esc keeps the old filter
    EXPECT_EQ(Run(), tui::kSelectorGaveUp);
    EXPECT_EQ(request.filter, "*.*");
    const std::array<uint8_t, dos::kVideoBytes> blank{};
    EXPECT_EQ(dos::Video().memory, blank);   // every window closed
}

TEST_F(Selector, DotDotLeadsUpToTheRoot) {
    Files("A/B", {"DOOM.ZIP"});
    script->Keys("\r\r");   // ".." is the first entry
    RunAndLook();
    EXPECT_EQ(FindOnRow(6, " C:\\A "), 38);
    EXPECT_EQ(Name(kFirstRow), "..         ");

    Again();
    script->Keys("\r\r\r\x1B\x1B");
    EXPECT_EQ(Run(), tui::kSelectorGaveUp);
    EXPECT_EQ(request.path, "C:");
}

TEST_F(Selector, IncrementalSearchAndRestoring) {
    Files("A/B", {"DATA.ZIP", "DELTA.ZIP", "DOG.ZIP", "DOOM.ZIP", "DOS.TXT", "ZULU.ZIP"});
    struct Case {
        std::string keys;
        std::vector<uint8_t> extended;   // after the keys
        std::string name;                // the entry highlighted on the first row
        std::string input;
    };
    const Case cases[] = {
        {"do", {}, "DOG     ZIP", "DO"},
        {"do\b", {}, "DATA    ZIP", "D"},          // Backspace, as Ctrl+H is
        {"do", {key::Left, key::Right}, "DOG     ZIP", "DO"},
        {"dos", {key::Left, key::Left, key::Ins}, "DOS     TXT", "DOS"},
        {"dos", {key::Del}, "DOS     TXT", ""},
        {"zz", {}, "ZULU    ZIP", "ZZ"},           // past every name: the last
    };
    for (const Case& c : cases) {
        Again();
        script->Keys("\r").Keys(c.keys);
        for (uint8_t e : c.extended) script->Extended(e);
        RunAndLook();
        EXPECT_EQ(HighlightRow(), kFirstRow) << c.keys;
        EXPECT_EQ(Name(kFirstRow), c.name) << c.keys;
        EXPECT_EQ(RowText(4, 44, 55), tui::PadRight(c.input, 12)) << c.keys;
        EXPECT_EQ(request.path, "C:\\A\\B") << c.keys;   // Ctrl+H changed no drive
    }
}

TEST_F(Selector, CtrlLettersChangeDrive) {
    drives.MakeDir('C', "A/B");
    drives.MakeFile('G', "GAME.ZIP");
    script->Keys("\r\x07");   // Ctrl+G
    RunAndLook();
    EXPECT_EQ(FindOnRow(6, " G: "), 39);
    EXPECT_EQ(Name(kFirstRow), "GAME    ZIP");

    Again();
    script->Keys("\r\x01\x07\x07\x1B\x1B");   // no drive A:; G: a second time
    EXPECT_EQ(Run(), tui::kSelectorGaveUp);
    EXPECT_EQ(request.path, "G:");
    EXPECT_EQ(script->beeps.size(), 2u);
}

TEST_F(Selector, DoubleClickChooses) {
    Files("A/B", {"DATA.ZIP", "DOOM.ZIP"});
    script->Keys("\r").Click(30, 8).Click(30, 8);
    EXPECT_EQ(Run(), key::Enter);
    EXPECT_EQ(chosen.name, "DATA.ZIP");

    // The second press on another cell of the same column and row sum counts too.
    script->Keys("\r").Click(30, 9).Click(31, 8);
    EXPECT_EQ(Run(), key::Enter);
    EXPECT_EQ(chosen.name, "DOOM.ZIP");

    // Too slow: the highlight only follows.
    script->Keys("\r").Click(30, 9).Idle(400).Click(30, 8).Keys("\r");
    EXPECT_EQ(Run(), key::Enter);
    EXPECT_EQ(chosen.name, "DATA.ZIP");
}

TEST_F(Selector, ArrowsWithMoreEntriesThanRows) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("F" + std::to_string(10 + i) + ".ZIP");
    Files("A/B", names);
    script->Keys("\r");
    RunAndLook();
    EXPECT_EQ(Char(kArrowCol, 7), 0x1E);
    EXPECT_EQ(Char(kArrowCol, 18), 0x1F);
    EXPECT_EQ(Char(kCol, 19), 0xC0);   // twelve rows

    // Left held on the arrow: one entry down per 100 ms.
    Again();
    script->Keys("\r").Press(kArrowCol, 18, 1, 100).Release().Keys("\r");
    const uint64_t start = script->Milliseconds();
    EXPECT_EQ(Run(), key::Enter);
    const int steps = std::stoi(chosen.name.substr(1, 2)) - 10 + 1;   // ".." was the first entry
    EXPECT_GE(steps, 3);
    EXPECT_GE(script->Milliseconds() - start, 100u * steps);

    // A right click on the down arrow goes to the end, on the up arrow to the start.
    script->Keys("\r").Click(kArrowCol, 18, 2).Keys("\r");
    EXPECT_EQ(Run(), key::Enter);
    EXPECT_EQ(chosen.name, "F39.ZIP");
    script->Keys("\r").Click(kArrowCol, 18, 2).Click(kArrowCol, 7, 2).Extended(key::Down).Keys("\r");
    EXPECT_EQ(Run(), key::Enter);
    EXPECT_EQ(chosen.name, "F10.ZIP");
}

TEST_F(Selector, TheWheelOverTheListMovesThreeEntriesAStep) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("F" + std::to_string(10 + i) + ".ZIP");
    Files("A/B", names);
    // From "..": five steps down and one up, over the lines and over the arrows' column.
    script->Keys("\r").Wheel(30, 10, 1).Wheel(30, 10, 1).Wheel(kArrowCol, 12, 1).Wheel(30, 18, 1);
    script->Wheel(30, 7, 1).Wheel(30, 10, -1).Wheel(30, 2, 1).Keys("\r");
    EXPECT_EQ(Run(), key::Enter);
    EXPECT_EQ(chosen.name, "F21.ZIP");
}

TEST_F(Selector, RightButtonHeldFollowsThePointer) {
    Files("A/B", {"A.ZIP", "B.ZIP", "C.ZIP"});
    script->Keys("\r").Press(30, 8, 2).Move(30, 10).Release().Keys("\r");
    EXPECT_EQ(Run(), key::Enter);
    EXPECT_EQ(chosen.name, "C.ZIP");
}

TEST_F(Selector, NothingToListWaitsThenGoesBackToTheFilter) {
    drives.MakeFile('C', "ROOT.TXT");
    request.path = "C:";
    script->Keys("none\r");
    RunAndLook();
    EXPECT_EQ(RowText(4, 44, 67), "      Aucun fichier     ");
    EXPECT_EQ(Char(kCol, 6), 0);   // no list window
    EXPECT_EQ(script->beeps.size(), 1u);

    Again();
    request.path = "C:";
    script->Keys("none\r").Click(50, 20, 2).Keys("*\r\r");   // a right click anywhere
    EXPECT_EQ(Run(), key::Enter);
    EXPECT_EQ(chosen.name, "ROOT.TXT");
}

TEST_F(Selector, TabAndTheFilterCellToggleTheDirectoryFilter) {
    Files("A/B", {"DOOM.ZIP"});
    drives.MakeDir('C', "A/B/SUB");
    script->Keys("*.zip\r\t");
    RunAndLook();
    EXPECT_EQ(Name(8), "DOOM    ZIP");
    EXPECT_EQ(Char(kCol, 8), 0x17);   // two entries now
    EXPECT_FALSE(request.dirsUnfiltered);

    Again();
    script->Keys("*.zip\r\t").Click(kCol, 8);
    RunAndLook();
    EXPECT_EQ(Name(9), "SUB        ");
    EXPECT_EQ(Char(kCol, 9), 0x12);
}

TEST_F(Selector, ShortMemoryListsAnErrorEntryThatNamesNoFile) {
    Files("A/B", {"A.ZIP", "B.ZIP", "C.ZIP"});
    request.memory = tui::kReserveBytes + 2 * tui::kEntryCost;
    script->Keys("\r").Extended(key::End).Keys("\r").Extended(key::Up).Keys("\r");
    EXPECT_EQ(Run(), key::Enter);
    EXPECT_EQ(chosen.name, "A.ZIP");          // "..", A.ZIP, then "(ERREUR)"
    EXPECT_EQ(script->beeps.size(), 2u);      // the list cut short; Enter on the error entry
}

TEST_F(Selector, F10PrintsTheList) {
    Files("A/B", {"DOOM.ZIP"});
    std::string printed;
    dos::SetPrinterCapture(&printed);
    script->Keys("\r").Extended(kF10).Keys("\x1B\x1B");
    Run();
    dos::SetPrinterCapture(nullptr);
    EXPECT_EQ(printed, tui::SelectorPrintout("C:\\A\\B", "*.*", true, tui::ScanDirectory("C:\\A\\B", "*.*", true).entries));
    EXPECT_TRUE(script->beeps.empty());

    script->Keys("\r").Extended(kF10).Keys("\x1B\x1B");   // no printer in this machine
    Run();
    EXPECT_EQ(script->beeps.size(), 1u);
}

TEST_F(Selector, CtrlF1ShowsTheKeysOverTheList) {
    std::vector<std::string> names;
    for (int i = 0; i < 15; ++i) names.push_back("F" + std::to_string(10 + i) + ".ZIP");
    Files("A/B", names);
    script->Keys("\r").Extended(kCtrlF1);
    RunAndLook();
    EXPECT_EQ(FindOnRow(6, " Aide "), 38);
    EXPECT_EQ(RowText(7, 13, 67), " Défilement clavier      :  Home/PgUp/Haut/Bas/PgDw/Fin"_cp);
    EXPECT_EQ(RowText(18, 13, 67), " Filtre pour répertoires :  Tab: (\x12)non actif  (\x17)actif"_cp);
    EXPECT_EQ(Char(kCol, 19), 0xC0);

    Again();
    script->Keys("\r").Extended(kCtrlF1).Click(5, 5);
    RunAndLook();
    EXPECT_EQ(FindOnRow(6, " C:\\A\\B "), 37);
    EXPECT_EQ(Char(kArrowCol, 7), 0x1E);   // marks drawn again
    EXPECT_EQ(Char(kArrowCol, 18), 0x1F);
    EXPECT_EQ(Char(kCol, 18), 0x12);
}

}  // namespace
