#include "lists/disk_list.h"

#include "browser/browse_logic.h"
#include "browser/browser.h"
#include "shell/reading.h"

#include "dos/codepage.h"
#include "lists/lists_fixture.h"
#include "support/full_disk.h"

using namespace dos::literals;
using namespace lists_fixture;
using testing_support::Attr;
using testing_support::Char;
using testing_support::FindOnRow;
using testing_support::RowText;
namespace key = tui::key;

namespace {

class DiskList : public ListScreen {
protected:
    tui::KeyCode Show() {
        tui::KeyCode k = key::None;
        EXPECT_NO_THROW(k = lists::ShowDiskList(3, 2, 78, 22, programDir, position));
        return k;
    }
    void ShowAndLook() {
        ShowUntilScriptEnds([&] { lists::ShowDiskList(3, 2, 78, 22, programDir, position); });
    }
    uint32_t position = 0;
};

const std::vector<std::pair<Disk, std::vector<Dir>>> kThree = {
    {{"COLLECTION SHAREWARE", "SHARE_CD_12", "ID_1", "28/10/94", 70000}, {{"", "", "ID_1", 3, "D:"}}},
    {{"SECOND", "", "ID_2", "01/02/95"}, {}},
    {{"TROISIEME", "", "ID_3", "02/02/95"}, {}}};

TEST_F(DiskList, WindowOfThreeDisks) {
    WriteCatalogue(catalogue_fixture::DiskIndex(kThree));
    ShowAndLook();
    // Rows 2 to 8, the close box in the corner, the marks over the right frame.
    EXPECT_EQ(Char(3, 2), 0xFE);
    EXPECT_EQ(Char(78, 2), 0xBF);
    EXPECT_EQ(Char(3, 8), 0xC0);
    EXPECT_EQ(Char(78, 8), 0xD9);
    EXPECT_EQ(Char(78, 5), 0x1E);
    EXPECT_EQ(Char(78, 7), 0x1F);
    EXPECT_EQ(Char(3, 9), 0);   // below the window nothing was drawn
    EXPECT_EQ(FindOnRow(3, "Titre"), 18);
    EXPECT_EQ(FindOnRow(3, "Label"), 41);
    EXPECT_EQ(FindOnRow(3, "Date"), 54);
    EXPECT_EQ(FindOnRow(3, "Nbr"), 65);
    EXPECT_EQ(FindOnRow(3, "Idx"), 73);
    EXPECT_EQ(RowText(4, 4, 77), std::string(74, '\xC4'));
    EXPECT_EQ(Attr(18, 3), tui::Palette(tui::Role::ListWindow30));

    // 70 000 files show as their low 16 bits.
    const std::string bar = " \xB3 ";
    std::string first = " COLLECTION SHAREWARE" + std::string(10, ' ') + bar + "SHARE_CD_12" + bar + "28/10/94" + bar +
                        "   4464" + bar + "   1 ";
    EXPECT_EQ(RowText(5, 4, 77), first);
    EXPECT_EQ(FindOnRow(6, " SECOND "), 4);
    EXPECT_EQ(FindOnRow(7, " TROISIEME "), 4);

    // The cursor line is in role 12 with its separators in the list colour.
    EXPECT_EQ(Attr(5, 5), tui::Palette(tui::Role::Pressed12));
    EXPECT_EQ(Attr(35, 5), tui::Palette(tui::Role::Pressed12));
    EXPECT_EQ(Attr(36, 5), tui::Palette(tui::Role::ListWindow30));
    EXPECT_EQ(Attr(5, 6), tui::Palette(tui::Role::ListWindow30));

    EXPECT_EQ(FindOnRow(24, "Ok"), 25);
    EXPECT_EQ(FindOnRow(24, "Aide"), 37);
    EXPECT_EQ(FindOnRow(24, "Quitter"), 49);
}

TEST_F(DiskList, WindowGrowsToTheFullHeightAndScrollsFromEighteenDisks) {
    WriteCatalogue(Disks(17));
    ShowAndLook();
    EXPECT_EQ(Char(3, 22), 0xC0);
    EXPECT_EQ(Char(78, 21), 0x1F);
    EXPECT_EQ(RowOf(" DISQUE 17 "), 21);

    WriteCatalogue(Disks(18));
    for (int i = 0; i < 17; ++i) script->Extended(key::Down);
    ShowAndLook();
    EXPECT_EQ(Char(3, 22), 0xC0);
    EXPECT_EQ(RowOf(" DISQUE 2 "), 5);
    EXPECT_EQ(RowOf(" DISQUE 18 "), 21);
    EXPECT_EQ(CursorRow(), 21);
    EXPECT_EQ(FindOnRow(3, "Titre"), 18);   // the headings and marks stay in place
    EXPECT_EQ(Char(78, 5), 0x1E);
    EXPECT_EQ(Char(4, 4), 0xC4);
}

TEST_F(DiskList, TheWheelMovesTheListThreeDisksAStep) {
    WriteCatalogue(Disks(30));
    for (int i = 0; i < 6; ++i) script->Wheel(40, 12, 1);
    script->Wheel(78, 12, -1).Wheel(2, 12, 1);   // on the marks' column, then outside the window
    ShowAndLook();
    EXPECT_EQ(CursorRow(), RowOf(" DISQUE 16 "));
    EXPECT_EQ(RowOf(" DISQUE 3 "), 5);   // the list scrolled: disk 19 on the last row
}

TEST_F(DiskList, PositionIsWrittenBackAndRestoredAfterARestart) {
    WriteCatalogue(Disks(40));
    script->Extended(key::End).Keys("\x1B");
    EXPECT_EQ(Show(), key::Esc);
    std::string bytes = Catalogue();
    EXPECT_EQ(uint8_t(bytes[13]), 40);
    EXPECT_EQ(uint8_t(bytes[14]), 0);
    EXPECT_EQ(uint8_t(bytes[15]), 17);

    // A new run reads the same file: the page starts at disk 24.
    ShowAndLook();
    EXPECT_EQ(RowOf(" DISQUE 24 "), 5);
    EXPECT_EQ(CursorRow(), 21);
    EXPECT_EQ(RowOf(" DISQUE 40 "), 21);

    WriteCatalogue(Disks(40, 30, 5));
    ShowAndLook();
    EXPECT_EQ(RowOf(" DISQUE 26 "), 5);
    EXPECT_EQ(RowOf(" DISQUE 30 "), 9);
    EXPECT_EQ(CursorRow(), 9);
}

TEST_F(DiskList, EndsOfTheList) {
    WriteCatalogue(Disks(3));
    script->Extended(key::Up);
    ShowAndLook();
    EXPECT_EQ(CursorRow(), 5);

    for (int i = 0; i < 5; ++i) script->Extended(key::Down);
    ShowAndLook();
    EXPECT_EQ(CursorRow(), 7);

    script->Extended(key::Home).Extended(key::PgDn);   // a short list: to its last entry
    ShowAndLook();
    EXPECT_EQ(CursorRow(), 7);

    script->Extended(key::Down).Extended(key::Down).Keys("H");   // a capital H is Up
    ShowAndLook();
    EXPECT_EQ(CursorRow(), 6);
}

TEST_F(DiskList, EnterChoosesTheCurrentDisk) {
    WriteCatalogue(catalogue_fixture::DiskIndex(kThree));
    script->Extended(key::Down).Extended(key::Down).Keys("\r");
    EXPECT_EQ(Show(), key::Enter);
    EXPECT_EQ(position, 16u + 70u + 126u + 70u);   // after the first disk's directory
    EXPECT_EQ(uint8_t(Catalogue()[13]), 3);

    script->Key(0, key::AltO);
    EXPECT_EQ(Show(), key::Enter);
    EXPECT_EQ(position, 16u + 70u + 126u + 70u);

    script->Key(0, key::AltQ);
    EXPECT_EQ(Show(), key::Esc);
}

TEST_F(DiskList, EditedTitleIsStoredFoldedInPlace) {
    const std::string before = catalogue_fixture::DiskIndex(kThree);
    WriteCatalogue(before);
    script->Extended(key::Down).Keys("\b").Keys("Élève français"_cp).Keys("\r");
    ShowAndLook();
    EXPECT_EQ(FindOnRow(6, " \x90LEVE FRANCAIS "), 4);   // the capital É is no small é: it stays
    EXPECT_EQ(RowText(24, 1, 80).find("Saisissez"), std::string::npos);

    std::string expected = before;
    catalogue_fixture::Bytes title;
    title.Str(30, "\x90LEVE FRANCAIS");
    expected.replace(16 + 70 + 126, 31, title.Text());
    EXPECT_EQ(Catalogue(), expected);
}

TEST_F(DiskList, WritesThatFailSaySoOnRow25) {
    const std::string before = catalogue_fixture::DiskIndex(kThree);
    WriteCatalogue(before);
    testing_support::FullDiskAfter full(0);
    script->Keys("\b").Keys("NOUVEAU\r");
    ShowAndLook();
    EXPECT_EQ(FindOnRow(25, "Ecriture impossible"), 31) << RowText(25);
    EXPECT_EQ(Catalogue(), before);

    script->Keys("\x1B");   // the position written as the list closes
    ShowAndLook();
    EXPECT_EQ(FindOnRow(25, "Ecriture impossible"), 31) << RowText(25);
}

TEST_F(DiskList, TitleEditorPromptsAndKeepsTheFileOnEsc) {
    const std::string before = Disks(3);
    WriteCatalogue(before);
    script->Keys("\b");
    ShowAndLook();
    EXPECT_NE(FindOnRow(24, "Saisissez un nouveau titre pour ce disque"), 0);
    EXPECT_EQ(Attr(5, 5), 0x0C);
    EXPECT_EQ(Attr(34, 5), 0x0C);   // 30 columns from column 5

    script->Keys("\b").Keys("xyz\x1B\x1B");
    EXPECT_EQ(Show(), key::Esc);
    EXPECT_EQ(Catalogue(), before);
}

TEST_F(DiskList, TitleIsCutToThirtyCharacters) {
    WriteCatalogue(Disks(1));
    script->Keys("\b").Keys(std::string(35, 'a')).Keys("\r\x1B");
    EXPECT_EQ(Show(), key::Esc);
    std::string bytes = Catalogue();
    EXPECT_EQ(uint8_t(bytes[16]), 30);
    EXPECT_EQ(bytes.substr(17, 30), std::string(30, 'A'));
    EXPECT_EQ(uint8_t(bytes[16 + 31]), 3);   // the label field after it is intact
}

TEST_F(DiskList, DoubleClicks) {
    WriteCatalogue(Disks(5));
    // Two clicks on the same line, about 0.2 second apart.
    script->Press(20, 6).Release().Idle(8).Press(20, 6).Release();
    EXPECT_EQ(Show(), key::Enter);
    EXPECT_EQ(position, DiskOffset(2));

    // Column 10, row 7 then column 11, row 6: the same sum. The first click took
    // the cursor to row 7; the second chooses that disk.
    WriteCatalogue(Disks(5));
    script->Press(10, 7).Release().Press(11, 6).Release();
    EXPECT_EQ(Show(), key::Enter);
    EXPECT_EQ(position, DiskOffset(3));

    // Too slow: the second click only moves the cursor.
    WriteCatalogue(Disks(5));
    script->Press(20, 6).Release().Idle(40).Press(20, 8).Release().Idle(40).Press(20, 8).Release();
    ShowAndLook();
    EXPECT_EQ(CursorRow(), 8);
}

TEST_F(DiskList, MouseOnTheMarksTheCloseBoxAndTheButtons) {
    WriteCatalogue(Disks(20));
    script->Press(78, 21, 1, 60).Release();   // held on the down mark: several lines down
    ShowAndLook();
    EXPECT_GT(CursorRow(), 7);

    script->Click(78, 21, 2);   // right click on the down mark: the end
    ShowAndLook();
    EXPECT_EQ(RowOf(" DISQUE 20 "), 21);
    EXPECT_EQ(CursorRow(), 21);

    script->Click(78, 5, 2);   // right click on the up mark: the start
    ShowAndLook();
    EXPECT_EQ(RowOf(" DISQUE 1 "), 5);
    EXPECT_EQ(CursorRow(), 5);

    script->Click(3, 2);
    EXPECT_EQ(Show(), key::Esc);
    script->Click(23, 24);
    EXPECT_EQ(Show(), key::Enter);
    script->Click(50, 24);
    EXPECT_EQ(Show(), key::Esc);
}

TEST_F(DiskList, HeldButtonFollowsThePointer) {
    WriteCatalogue(Disks(20));
    script->Press(30, 9, 2).Move(30, 12).Release();   // right button over the lines
    ShowAndLook();
    EXPECT_EQ(CursorRow(), 12);

    script->Press(30, 6).Move(30, 22, 30).Release();   // left button below the list: scrolls
    ShowAndLook();
    EXPECT_EQ(CursorRow(), 21);
    EXPECT_NE(RowOf(" DISQUE 1 "), 5);
}

TEST_F(DiskList, ReadOnlyCatalogueIsBrowsedAndNothingIsWritten) {
    const std::string before = Disks(3);
    WriteCatalogue(before);
    MakeCatalogueReadOnly();
    script->Extended(key::Down).Keys("\b");
    ShowAndLook();
    EXPECT_EQ(RowOf(" DISQUE 3 "), 7);
    EXPECT_EQ(CursorRow(), 6);
    EXPECT_NE(FindOnRow(25, "Catalogue en lecture seule"), 0) << RowText(25);
    EXPECT_EQ(RowText(24).find("Saisissez"), std::string::npos);   // the editor refused
    EXPECT_EQ(script->beeps.size(), 1u);

    script->Extended(key::End).Keys("\b").Keys("abc\r");
    EXPECT_EQ(Show(), key::Enter);
    EXPECT_EQ(position, DiskOffset(3));
    EXPECT_EQ(Catalogue(), before);
}

TEST_F(DiskList, NoCatalogueShowsNothing) {
    EXPECT_EQ(Show(), key::Esc);
    EXPECT_EQ(RowText(24), std::string(80, '\0'));
    EXPECT_EQ(Char(3, 2), 0);
}

TEST_F(DiskList, TruncatedCatalogueShowsTheDisksItHolds) {
    std::string bytes = Disks(2);
    bytes[11] = 5;   // five counted, two present
    WriteCatalogue(bytes + "\x04" "DEMI");
    ShowAndLook();
    EXPECT_EQ(Char(3, 10), 0xC0);   // the window is sized by the count
    EXPECT_EQ(RowOf(" DISQUE 2 "), 6);
    EXPECT_EQ(RowText(7, 4, 76), std::string(73, ' '));

    script->Extended(key::End).Extended(key::Down).Keys("\x1B");
    EXPECT_EQ(Show(), key::Esc);
    EXPECT_EQ(uint8_t(Catalogue()[13]), 2);
}

}  // namespace

namespace {

// Three disks with a directory each, whose index files hold marked files.
class RemovingDisks : public DiskList {
protected:
    void SetUp() override {
        DiskList::SetUp();
        std::vector<std::pair<Disk, std::vector<Dir>>> disks;
        for (int d = 1; d <= 3; ++d) {
            const std::string folder = "ID_" + std::to_string(d);
            disks.push_back({{kTitles[d - 1], "LBL", folder, "01/02/95", 2}, {{"DIR", "", "ID_1", 2, "D:\\DIR"}}});
            drives.MakeFile('C', "KORVANE/" + folder + "/ID_1.IDX",
                            catalogue_fixture::DirectoryIndex({{"A.ZIP", 1, 0, 0, 0x20, {"Un"}, 0, 1},
                                                               {"B.ZIP", 2, 0, 0, 0x20, {}, 0, uint8_t(d == 2)}}));
        }
        before = catalogue_fixture::DiskIndex(disks);
        WriteCatalogue(before);
    }
    std::string Block(int d) const { return before.substr(16 + (70 + 126) * (d - 1), 70 + 126); }
    // The marks the browser loads from the disk's one directory.
    std::vector<uint8_t> MarksOf(const std::string& folder) {
        browser::BrowserState state;
        EXPECT_EQ(browser::OpenIndexFile(state, programDir + "\\" + folder + "\\ID_1.IDX"), browser::OpenResult::Ok);
        browser::LoadFiles(state, true);
        std::vector<uint8_t> marks;
        for (const auto& file : state.files) marks.push_back(file.mark);
        return marks;
    }

    static constexpr const char* kTitles[] = {"PREMIER", "DEUXIEME", "TROISIEME"};
    std::string before;
};

TEST_F(RemovingDisks, DelAsksThenRemovesAndTheOthersStayAsTheyWere) {
    struct Case {
        int removed;                  // 1-based
        std::vector<int> keys;        // moves before Del
        int current, row;             // the header on leaving
    };
    for (const Case& c : {Case{1, {}, 1, 1}, Case{2, {key::Down}, 2, 2}, Case{3, {key::End}, 2, 2}}) {
        SetUp();
        for (int k : c.keys) script->Extended(static_cast<uint8_t>(k));
        script->Extended(key::Del);
        ShowAndLook();
        EXPECT_GT(RowOf(std::string("Supprimer le disque ") + kTitles[c.removed - 1] + " du catalogue ?", 2, 22), 0)
            << c.removed;

        for (int k : c.keys) script->Extended(static_cast<uint8_t>(k));
        script->Extended(key::Del).Keys("\r");
        ShowAndLook();
        EXPECT_EQ(RowOf(std::string(" ") + kTitles[c.removed - 1] + " ", 5, 7), 0) << c.removed;
        EXPECT_EQ(CursorRow(), 4 + c.row) << c.removed;

        script->Keys("\x1B");   // the list as it stands now, left
        EXPECT_EQ(Show(), key::Esc);
        std::string expected = before.substr(0, 11);
        catalogue_fixture::Bytes head;
        expected += head.U16(2).U16(static_cast<uint16_t>(c.current)).U8(static_cast<uint8_t>(c.row)).Text();
        for (int d = 1; d <= 3; ++d)
            if (d != c.removed) expected += Block(d);
        EXPECT_EQ(Catalogue(), expected) << c.removed;
        for (int d = 1; d <= 3; ++d) {
            const std::string folder = "ID_" + std::to_string(d);
            EXPECT_EQ(drives.Exists('C', "KORVANE/" + folder), d != c.removed) << c.removed;
            if (d != c.removed) {
                EXPECT_EQ(MarksOf(folder), (std::vector<uint8_t>{1, uint8_t(d == 2)})) << d;
            }
        }
    }
}

TEST_F(RemovingDisks, EscInTheConfirmationChangesNothing) {
    script->Extended(key::Down).Extended(key::Del).Keys("\x1B");
    ShowAndLook();
    EXPECT_EQ(RowOf(" DEUXIEME "), 6);
    EXPECT_EQ(CursorRow(), 6);
    script->Extended(key::Down).Extended(key::Del).Keys("\x1B\x1B");
    EXPECT_EQ(Show(), key::Esc);
    std::string expected = before;
    expected[13] = 2;   // only the position the list was left on
    expected[15] = 2;
    EXPECT_EQ(Catalogue(), expected);
    EXPECT_TRUE(drives.Exists('C', "KORVANE/ID_2"));
}

// The capital S that shares the Del key's code asks nothing; a read-only
// catalogue refuses with a beep and says why.
TEST_F(RemovingDisks, OnlyTheDelKeyAndOnlyWhereTheCatalogueCanBeWritten) {
    script->Keys("S");
    ShowAndLook();
    EXPECT_EQ(RowOf("Supprimer", 2, 22), 0);

    MakeCatalogueReadOnly();
    script->Extended(key::Del);
    ShowAndLook();
    EXPECT_EQ(RowOf("Supprimer", 2, 22), 0);
    EXPECT_EQ(script->beeps.size(), 1u);
    EXPECT_NE(FindOnRow(25, "Catalogue en lecture seule"), 0) << RowText(25);
    script->Extended(key::Del).Keys("\r\x1B");
    EXPECT_EQ(Show(), key::Enter);
    EXPECT_EQ(Catalogue(), before);
}

// Removing every disk leaves an empty catalogue: the reading entry then
// says there is none.
TEST_F(RemovingDisks, TheLastRemovalLeavesAnEmptyCatalogue) {
    script->Extended(key::Del).Keys("\r").Extended(key::Del).Keys("\r").Extended(key::Del).Keys("\r");
    ShowAndLook();
    for (const char* title : kTitles) EXPECT_EQ(RowOf(title, 5, 7), 0);
    script->Keys("\r\x1B");   // Enter on an empty list chooses nothing
    EXPECT_EQ(Show(), key::Esc);
    EXPECT_EQ(Catalogue(), before.substr(0, 11) + std::string("\0\0\1\0\1", 5));
    ShowUntilScriptEnds([&] { shell::ReadCatalogue(programDir); });
    EXPECT_NE(FindOnRow(10, "Pas de disque disponible. Utilisez le bouton CREATION"), 0);
}

}  // namespace
