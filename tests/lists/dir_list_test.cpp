#include "lists/dir_list.h"

#include "dos/codepage.h"
#include "lists/lists_fixture.h"
#include "shell/reading.h"

using namespace dos::literals;
using namespace lists_fixture;
using testing_support::Attr;
using testing_support::Char;
using testing_support::FindOnRow;
using testing_support::RowText;
namespace key = tui::key;

namespace {

// Disk 1 without directories, disk 2 (at offset 86) with three, from offset 156.
std::string Catalogue3(uint16_t current = 1, uint8_t row = 1) {
    Disk second{"CD", "", "ID_2", "01/02/95", 30, 0, current, row};
    return catalogue_fixture::DiskIndex({{{"VIDE", "", "ID_1", "01/01/95"}, {}},
                                         {second,
                                          {{"", "", "ID_1", 5, "D:"},
                                           {"TOOLSET", "EDITEURS", "ID_2", 20, "D:\\ARCHIVES\\UTILS\\EDITORS\\TOOLSET"},
                                           {"LEVELS", "", "ID_3", 5, "D:\\FILES\\GAMES\\LEVELS"}}}});
}

class DirList : public ListScreen {
protected:
    tui::KeyCode Show(uint32_t disk = 86) {
        tui::KeyCode k = key::None;
        EXPECT_NO_THROW(k = lists::ShowDirList(3, 2, 78, 22, programDir, disk, choice));
        return k;
    }
    void ShowAndLook(uint32_t disk = 86) {
        ShowUntilScriptEnds([&] { lists::ShowDirList(3, 2, 78, 22, programDir, disk, choice); });
    }
    lists::DirChoice choice;
};

TEST_F(DirList, LinesWithShortenedPaths) {
    WriteCatalogue(Catalogue3());
    ShowAndLook();
    EXPECT_EQ(Char(3, 8), 0xC0);   // three directories: rows 2 to 8
    EXPECT_EQ(FindOnRow(3, "Nom"), 7);
    EXPECT_EQ(FindOnRow(3, "Commentaire"), 23);
    EXPECT_EQ(FindOnRow(3, "Chemin complet"), 49);
    EXPECT_EQ(FindOnRow(3, "Nbr"), 73);

    const std::string bar = " \xB3 ";
    EXPECT_EQ(RowText(5, 4, 77), std::string(9, ' ') + bar + std::string(25, ' ') + bar + std::string(25, ' ') + bar +
                                     "    5 ");   // the root: no name, no path
    EXPECT_EQ(RowText(6, 4, 77), " TOOLSET " + bar + "EDITEURS" + std::string(17, ' ') + bar +
                                     "..S\\UTILS\\EDITORS\\TOOLSET" + bar + "   20 ");
    EXPECT_NE(FindOnRow(7, "FILES\\GAMES\\LEVELS" + std::string(7, ' ') + bar), 0);
    EXPECT_EQ(Attr(5, 5), tui::Palette(tui::Role::Pressed12));
    EXPECT_EQ(Attr(14, 5), tui::Palette(tui::Role::ListWindow30));   // the first separator of the cursor line
}

TEST_F(DirList, TwoDirectoriesGiveRowsTwoToSeven) {
    WriteCatalogue(catalogue_fixture::DiskIndex(
        {{{"CD", "", "ID_1", "01/01/95"}, {{"A", "", "ID_1", 1, "D:\\A"}, {"B", "", "ID_2", 1, "D:\\B"}}}}));
    ShowAndLook(16);
    EXPECT_EQ(Char(3, 7), 0xC0);
    EXPECT_EQ(Char(78, 6), 0x1F);
}

TEST_F(DirList, EnterHandsTheBrowserItsTwoPaths) {
    WriteCatalogue(Catalogue3());
    script->Extended(key::Down).Keys("\r");
    EXPECT_EQ(Show(), key::Enter);
    EXPECT_EQ(choice.directory, "D:\\ARCHIVES\\UTILS\\EDITORS\\TOOLSET");
    EXPECT_EQ(choice.indexFile, "C:\\KORVANE\\ID_2\\ID_2.IDX");
}

TEST_F(DirList, PositionIsKeptInTheDiskRecord) {
    const std::string before = Catalogue3();
    WriteCatalogue(before);
    script->Extended(key::End).Keys("\x1B");
    EXPECT_EQ(Show(), key::Esc);
    std::string expected = before;
    expected[86 + 67] = 3;
    expected[86 + 69] = 3;
    EXPECT_EQ(Catalogue(), expected);   // and nothing else changed, the header neither

    ShowAndLook();
    EXPECT_EQ(CursorRow(), 7);
}

TEST_F(DirList, CommentIsStoredFoldedInPlace) {
    const std::string before = Catalogue3();
    WriteCatalogue(before);
    script->Extended(key::Down).Extended(key::Down).Keys("\b");
    ShowAndLook();
    EXPECT_NE(FindOnRow(24, "Saisissez un nouveau commentaire pour cette rubrique"), 0);
    EXPECT_EQ(Attr(16, 7), 0x0C);
    EXPECT_EQ(Attr(40, 7), 0x0C);

    script->Extended(key::Down).Extended(key::Down).Keys("\b").Keys("jeux de réflexion ça"_cp).Keys("\r");
    ShowAndLook();
    EXPECT_EQ(FindOnRow(7, "JEUX DE REFLEXION CA"), 16);

    std::string expected = before;
    catalogue_fixture::Bytes comment;
    comment.Str(25, "JEUX DE REFLEXION CA");
    expected.replace(408 + 9, 26, comment.Text());
    EXPECT_EQ(Catalogue(), expected);
}

TEST_F(DirList, DamagedDisks) {
    WriteCatalogue(Catalogue3());
    EXPECT_EQ(Show(5000), key::Esc);   // no DiskRecord there: nothing shown
    EXPECT_EQ(Char(3, 2), 0);

    std::string bytes = Catalogue3();
    bytes[86 + 65] = '\xFD';   // a directory count of -3
    bytes[86 + 66] = '\xFF';
    WriteCatalogue(bytes);
    script->Keys("\r\b");
    ShowAndLook();
    EXPECT_EQ(Char(3, 5), 0xC0);   // no line: the headings and the separator
}

TEST_F(DirList, ReadOnlyCatalogueIsBrowsedAndNothingIsWritten) {
    const std::string before = Catalogue3();
    WriteCatalogue(before);
    MakeCatalogueReadOnly();
    script->Extended(key::Down).Keys("\b");
    ShowAndLook();
    EXPECT_NE(FindOnRow(6, "EDITEURS"), 0);
    EXPECT_EQ(CursorRow(), 6);
    EXPECT_NE(FindOnRow(25, "Catalogue en lecture seule"), 0) << RowText(25);
    EXPECT_EQ(RowText(24).find("Saisissez"), std::string::npos);
    EXPECT_EQ(script->beeps.size(), 1u);

    script->Extended(key::End).Keys("\b").Keys("abc\r");
    EXPECT_EQ(Show(), key::Enter);
    EXPECT_EQ(choice.indexFile, "C:\\KORVANE\\ID_2\\ID_3.IDX");
    EXPECT_EQ(Catalogue(), before);
}

TEST_F(DirList, LeavingWritesOnlyTheChangedPosition) {
    // A damaged DiskRecord: a title length past its field, stray bytes after
    // the label and the date. Leaving where it was opened writes nothing;
    // moving writes the three bytes of the position and no other.
    std::string before = Catalogue3();
    before[86] = '\xFF';
    before[86 + 31 + 4] = 'Q';
    before[86 + 52 + 9 - 1] = 'Z';
    WriteCatalogue(before);
    script->Keys("\x1B");
    EXPECT_EQ(Show(), key::Esc);
    EXPECT_EQ(Catalogue(), before);

    script->Extended(key::End).Keys("\x1B");
    EXPECT_EQ(Show(), key::Esc);
    std::string expected = before;
    expected[86 + 67] = 3;
    expected[86 + 69] = 3;
    EXPECT_EQ(Catalogue(), expected);
}

class Reading : public ListScreen {};

TEST_F(Reading, WithoutCatalogueTellsToCreateOne) {
    ShowUntilScriptEnds([&] { shell::ReadCatalogue(programDir); });
    EXPECT_NE(FindOnRow(10, "Pas de disque disponible. Utilisez le bouton CREATION"), 0);
}

TEST_F(Reading, EscGoesBackUpTheChainAndPositionsAreKept) {
    WriteCatalogue(Catalogue3());
    // Disk 2, its third directory: its index file is missing, and once the
    // message is read the directory list is shown again there.
    script->Extended(key::Down).Keys("\r").Extended(key::End).Keys("\r\x1B");
    ShowUntilScriptEnds([&] { shell::ReadCatalogue(programDir); });
    EXPECT_EQ(FindOnRow(3, "Commentaire"), 23);
    EXPECT_EQ(CursorRow(), 7);

    // Esc from the directories comes back to the disk list on disk 2.
    script->Extended(key::Down).Keys("\r").Extended(key::End).Keys("\r\x1B\x1B");
    ShowUntilScriptEnds([&] { shell::ReadCatalogue(programDir); });
    EXPECT_EQ(FindOnRow(3, "Titre"), 18);
    EXPECT_EQ(CursorRow(), 6);

    script->Extended(key::Down).Keys("\r").Extended(key::End).Keys("\r\x1B\x1B\x1B");
    EXPECT_NO_THROW(shell::ReadCatalogue(programDir));
    std::string bytes = Catalogue();
    EXPECT_EQ(uint8_t(bytes[13]), 2);        // the disk list on disk 2
    EXPECT_EQ(uint8_t(bytes[86 + 67]), 3);   // its directory list on the third
}

}  // namespace
