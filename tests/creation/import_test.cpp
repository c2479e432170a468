// The import of files lists during a creation walk: the list picked with
// the file selector, its preview and margin point, the five buttons, and
// what ends up in the catalogue.
#include "creation/import.h"

#include <gtest/gtest.h>

#include "creation/creation_fixture.h"
#include "dos/codepage.h"
#include "support/screen_text.h"
#include "support/snapshot_script.h"
#include "tui/screen.h"

namespace {

using namespace dos::literals;
using creation::ImportButton;
using creation::MarginPoint;
using testing_support::Attr;
using testing_support::Char;
using testing_support::FindOnRow;
using testing_support::RowText;
using Lines = std::vector<std::string>;
namespace key = tui::key;

TEST(ImportRules, MarginMarkerAttributes) {
    const MarginPoint m{31, 4};
    struct Case {
        int col, row;
        uint8_t attr;
    };
    const Case cases[] = {
        {31, 4, 0x4F},   // the margin point
        {30, 4, 0x1F}, {1, 21, 0x1F}, {31, 3, 0x1F}, {80, 1, 0x1F},   // left of the column or above the row
        {32, 4, 0x7F}, {31, 5, 0x7F}, {80, 21, 0x7F},                 // the description area
    };
    for (const Case& c : cases) EXPECT_EQ(creation::MarginAttr(c.col, c.row, m), c.attr) << c.col << "," << c.row;
    // The default point: only its own cell and the rest of column 80 below it differ.
    EXPECT_EQ(creation::MarginAttr(80, 1, {}), 0x4F);
    EXPECT_EQ(creation::MarginAttr(80, 2, {}), 0x7F);
    EXPECT_EQ(creation::MarginAttr(79, 2, {}), 0x1F);
}

TEST(ImportRules, MouseKeptInsideThePreviewAndLinesCut) {
    EXPECT_EQ(creation::MarginAt(0, 25).row, 21);
    EXPECT_EQ(creation::MarginAt(0, 25).column, 1);
    EXPECT_EQ(creation::MarginAt(81, 0).column, 80);
    EXPECT_EQ(creation::PreviewLine("A\tB"), "A        B");
    EXPECT_EQ(creation::PreviewLine(std::string(100, 'x')).size(), 80u);
    EXPECT_EQ(creation::PreviewLine("\t\t\t\t\t\t\t\t\t\t").size(), 80u);
}

TEST(ImportRules, TabFiveTimesReturnsToAccept) {
    ImportButton b = ImportButton::Accept;
    std::vector<ImportButton> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(b = creation::NextButton(b));
    EXPECT_EQ(seen, (std::vector<ImportButton>{ImportButton::Change, ImportButton::Skip, ImportButton::Help,
                                               ImportButton::Quit, ImportButton::Accept}));
    EXPECT_EQ(creation::HotKeyOf(ImportButton::Quit), key::AltQ);
}

// The selector at column 12, row 3: Enter accepts the filter "*.*", typed
// letters jump to a name, Enter picks it. The margin point starts in (80, 1).
class Import : public creation_fixture::Creation {
protected:
    void SetUp() override {
        Creation::SetUp();
        snap = &testing_support::UseSnapshotScript();
        script = snap;
        kind = creation::AnalysisKind::Import;
        settings::TakeAsStored();
    }

    // D:\FILES: three archives, a text file, and a list whose first file line is line 4.
    void FilesDirectory() {
        for (auto name : {"A.ZIP", "B.ZIP", "C.ARJ", "README.TXT"}) drives.MakeFile('D', std::string("FILES/") + name, "x");
        drives.MakeFile('D', "FILES/FILES.BBS",
                        "Liste des fichiers\r\n"
                        "==================\r\n"
                        "C.ARJ      skipped: above the first file line\r\n"
                        "A.ZIP      Ay\tdescription\r\n"
                        "           continued\r\n"
                        "C.ARJ      Sea\r\n");
        holds["B.ZIP"] = {{"FILE_ID.DIZ", "Bee from its archive\r\n"}};
    }
    void PickList(std::string_view letters = "f") { script->Keys("\r").Keys(letters).Keys("\r"); }
    void DragMargin(int col, int row) { script->Press(80, 1).Move(col, row).Move(col, row).Release(); }
    void NoList() { script->Keys("\x1B"); }   // Esc in the filter window

    // A second run in the same test: a fresh machine and program directory.
    void Again() {
        std::filesystem::remove_all(drives.Host('C', "KORVANE"));
        drives.MakeDir('C', "KORVANE");
        calls.clear();
        snap = &testing_support::UseSnapshotScript();
        script = snap;
        settings::Current() = settings::Defaults('C');
        settings::Current().pauseAfterDosRun = false;
        settings::TakeAsStored();
    }

    // The files of the one directory the creation indexed.
    std::vector<layout::File> OnlyDirectory() const {
        layout::Catalogue cat = Index();
        EXPECT_TRUE(cat.ok);
        if (cat.disks.size() != 1 || cat.disks[0].dirs.size() != 1) {
            ADD_FAILURE() << "not one disk with one directory";
            return {};
        }
        return Files("ID_1", cat.disks[0].dirs[0].index).files;
    }

    void CreateAndLook(const std::string& start) {
        testing_support::ShowUntilScriptEnds(*snap, [&] { Create(start); });
    }

    testing_support::SnapshotScript* snap = nullptr;
};

TEST_F(Import, PreviewMarginDraggedAndAccepted) {
    FilesDirectory();
    PickList();
    DragMargin(12, 4);
    CreateAndLook("D:\\FILES");
    EXPECT_EQ(RowText(1, 1, 18), "Liste des fichiers");
    EXPECT_EQ(RowText(4, 1, 30), "A.ZIP      Ay        descripti");   // the TAB as 8 blanks
    EXPECT_EQ(Attr(12, 4), 0x4F);
    EXPECT_EQ(Attr(11, 4), 0x1F);
    EXPECT_EQ(Attr(12, 3), 0x1F);
    EXPECT_EQ(Attr(13, 5), 0x7F);
    EXPECT_EQ(Attr(1, 22), 0x07);
    EXPECT_EQ(FindOnRow(22, "Analyse : D:\\FILES"), 32);
    EXPECT_EQ(Char(1, 23), 0xCD);
    EXPECT_NE(FindOnRow(24, " Accepte "), 0);
    EXPECT_EQ(Attr(10, 24), tui::Palette(tui::Role::DefaultButton13));   // the selected button
    EXPECT_EQ(Attr(24, 24), tui::Palette(tui::Role::Dialog10));

    Again();
    FilesDirectory();
    PickList();
    DragMargin(12, 4);
    script->Extended(key::AltC);
    Create("D:\\FILES");
    auto files = OnlyDirectory();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].lines, (Lines{"Ay        description", "continued"}));
    EXPECT_EQ(files[1].lines, Lines{"Bee from its archive"});   // the list lacks it: unpacked
    EXPECT_EQ(files[2].lines, Lines{"Sea"});                    // line 3 was skipped
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(settings::Current().importMarginColumn, 12);
    EXPECT_EQ(settings::Current().importMarginRow, 4);
    EXPECT_TRUE(settings::Modified());
}

TEST_F(Import, MarginOnColumn31) {
    drives.MakeFile('D', "A.ZIP", "x");
    drives.MakeFile('D', "LIST.TXT",
                    "A.ZIP    1 234  01-02-95      Tiles game\r\n"
                    "                              and levels\r\n"
                    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE.ZIP no description\r\n");
    PickList("l");
    DragMargin(31, 1);
    script->Extended(key::AltC);
    Create("D:");
    auto files = OnlyDirectory();
    ASSERT_EQ(files.size(), 1u);   // the long name is no archive of the directory
    EXPECT_EQ(files[0].lines, (Lines{"Tiles game", "and levels"}));
}

TEST_F(Import, MarginLeftAt80IsRefusedUntilSet) {
    FilesDirectory();
    PickList();
    script->Extended(key::AltC);
    CreateAndLook("D:\\FILES");
    EXPECT_NE(FindOnRow(10, std::string("La marge n'est pas réglée. Voyez l'aide SVP"_cp)), 0);

    Again();
    FilesDirectory();
    PickList();
    script->Extended(key::AltC).Keys("\x1B");   // the message closes, the screen stays
    DragMargin(12, 4);
    script->Extended(key::AltC);
    Create("D:\\FILES");
    EXPECT_EQ(Index().disks.at(0).dirCount, 1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Import, WithoutAListOnlyDirectoriesWithArchivesAreShownAndAnalysedFully) {
    drives.MakeFile('D', "README.TXT", "no archive here");
    drives.MakeFile('D', "SUB/A.ZIP", "x");
    drives.MakeFile('D', "SUB/B.ARJ", "x");
    holds["A.ZIP"] = {{"FILE_ID.DIZ", "Ay\r\n"}};
    // The root is passed over: the first screen is the one of D:\SUB.
    NoList();
    CreateAndLook("D:");
    EXPECT_NE(FindOnRow(22, "Analyse : D:\\SUB"), 0);
    EXPECT_NE(FindOnRow(10, std::string("Aucun fichier sélectionné"_cp)), 0);
    EXPECT_NE(FindOnRow(11, std::string("Choisissez ACCEPTE pour création automatique"_cp)), 0);

    Again();
    drives.MakeFile('D', "SUB/A.ZIP", "x");
    NoList();
    script->Keys("\t\t\t\t\t\r");   // Tab five times: "A[c]cepte" again
    Create("D:");
    layout::Catalogue cat = Index();
    ASSERT_EQ(cat.disks.at(0).dirCount, 1);
    EXPECT_EQ(cat.disks[0].dirs[0].path, "D:\\SUB");
    EXPECT_EQ(Files("ID_1", cat.disks[0].dirs[0].index).files.at(0).lines, Lines{"Ay"});
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(settings::Modified());   // neither the mask nor the margin changed
}

TEST_F(Import, ChangeSkipAndQuit) {
    for (auto dir : {"A", "B", "C", "D", "E"}) drives.MakeFile('D', std::string(dir) + "/" + dir + ".ZIP", "x");
    // A: "C[h]ange" picks again, then accepted without a list; B: "[P]asse"
    // refused, then confirmed; C: passed by Enter on the selected "[P]asse";
    // D: "[Q]uitter" refused, then confirmed; E never shown.
    NoList();
    script->Extended(key::AltH);
    NoList();
    script->Extended(key::AltC).Idle(100);
    NoList();
    script->Extended(key::AltP).Keys("\x1B");
    NoList();
    script->Extended(key::AltP).Keys("\r").Idle(100);
    NoList();
    script->Keys("\t\t\r").Keys("\r").Idle(100);   // Enter acts as the selected "[P]asse"
    NoList();
    script->Extended(key::AltQ).Keys("\x1B");
    NoList();
    script->Extended(key::AltQ).Keys("\r");
    Create("D:");
    layout::Catalogue cat = Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.at(0).dirCount, 1);
    EXPECT_EQ(cat.disks[0].dirs[0].path, "D:\\A");
    EXPECT_EQ(cat.disks[0].total, 1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Import, QuitConfirmedInTheThirdDirectory) {
    for (auto dir : {"A", "B", "C", "D"}) drives.MakeFile('D', std::string(dir) + "/" + dir + ".ZIP", "x");
    for (int i = 0; i < 2; ++i) {
        NoList();
        script->Extended(key::AltC).Idle(100);
    }
    NoList();
    script->Extended(key::AltQ).Keys("\r");
    Create("D:");
    layout::Catalogue cat = Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.at(0).dirCount, 2);   // the disk completed with the first two
    EXPECT_EQ(cat.disks[0].dirs[1].path, "D:\\B");
    EXPECT_EQ(cat.disks[0].total, 2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Import, BadListsAreReadWithoutHanging) {
    drives.MakeFile('D', "A.ZIP", "x");
    std::string bad = "A.ZIP";
    bad += std::string("\0\0\x01\xFF\x1B[31m", 8) + std::string(10000, 'y') + "\r\n";
    for (int i = 0; i < 100000; ++i) bad += "F" + std::to_string(i) + ".ZIP  line\r\n";
    for (int i = 0; i < 256; ++i) bad += static_cast<char>(i);
    drives.MakeFile('D', "BAD.LST", bad);
    PickList("b");
    DragMargin(7, 1);
    script->Extended(key::AltC);
    Create("D:");
    auto files = OnlyDirectory();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "A.ZIP");
}

}  // namespace
