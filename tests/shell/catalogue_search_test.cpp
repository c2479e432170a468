/*
 * Tests the search over a catalogue of three disks, from the disk list through the dialogue to the
 * list of hits and on into the browser. Search queues the keys of one whole search and Read then
 * runs the catalogue until the script ends, so the checks see the last screen reached. Further
 * keys for the same run go between the two calls.
 */
#include "shell/catalogue_search.h"

#include <filesystem>

#include "browser/three_disks.h"
#include "lists/lists_fixture.h"
#include "shell/reading.h"
#include "tui/input.h"

namespace {

using testing_support::Attr;
using testing_support::FindOnRow;
using testing_support::RowText;
namespace key = tui::key;

class CatalogueSearch : public lists_fixture::ListScreen {
protected:
    void SetUp() override {
        // Has to come first: it creates the program directory and the script that the rest uses.
        ListScreen::SetUp();
        three_disks::Write(drives);
    }
    void Read() {
        // The lambda adapts ReadCatalogue, which wants the program directory, to a helper that
        // calls a screen without arguments.
        ShowUntilScriptEnds([&] { shell::ReadCatalogue(programDir); });
    }
    // F5 on the disk list, the kind of search, the text and Enter.
    void Search(uint8_t kindKey, std::string_view text) { script->Extended(key::F5).Extended(kindKey).Keys(std::string(text) + "\r"); }
};

TEST_F(CatalogueSearch, HitsInCatalogueOrderOpenTheBrowserOnTheirFileAndComeBack) {
    Search(key::AltX, "doom");
    Read();
    EXPECT_GT(FindOnRow(5, "PREMIER"), 0);
    EXPECT_GT(FindOnRow(5, "DOOM.ZIP"), 0);
    EXPECT_GT(FindOnRow(6, "QUAKE.LZH"), 0);
    EXPECT_GT(FindOnRow(7, "DEUXIEME"), 0);
    EXPECT_GT(FindOnRow(7, "D:\\JEUX\\ACTION"), 0);
    EXPECT_GT(FindOnRow(7, "HERETIC.ZIP"), 0);
    // Three hits fill rows 5 to 7, so columns 4 to 77 of the next row, 74 cells, are blank.
    EXPECT_EQ(RowText(8, 4, 77), std::string(74, ' '));
    EXPECT_GT(FindOnRow(24, "       3"), 0);
    // The text in its line, in the highlight colour.
    const int at = FindOnRow(6, "d\x93om");
    // The typed "doom" also finds the spelling with \x93. A column of 0 would mean not found, and
    // the checks below need a real one.
    ASSERT_GT(at, 0);
    EXPECT_EQ(Attr(at, 6), tui::Palette(tui::Role::Translated28));
    // The cell before the match has another colour, so the highlight begins exactly at the match.
    EXPECT_NE(Attr(at - 1, 6), tui::Palette(tui::Role::Translated28));

    // Enter on the second: the browser on D:\JEUX, the cursor on QUAKE.LZH.
    Search(key::AltX, "doom");
    script->Extended(key::Down).Keys("\r");
    Read();
    EXPECT_GT(FindOnRow(21, "QUAKE.LZH"), 0);
    EXPECT_GT(FindOnRow(4, "QUAKE.LZH"), 0);   // on the last page of four files
    EXPECT_EQ(Attr(5, 4), tui::Palette(tui::Role::FileCursor7));
    EXPECT_GT(FindOnRow(5, "Faster than"), 0);
    const int marked = FindOnRow(5, "d\x93om");
    ASSERT_GT(marked, 0);
    EXPECT_EQ(Attr(marked, 5), tui::Palette(tui::Role::Translated28));

    // Esc: the hits again, the cursor where it was; Esc again: the disk list.
    Search(key::AltX, "doom");
    // Return opens the browser on the second hit and one Esc closes it again, hence the cursor on
    // row 6.
    script->Extended(key::Down).Keys("\r\x1B");
    Read();
    EXPECT_GT(FindOnRow(6, "QUAKE.LZH"), 0);
    EXPECT_EQ(Attr(10, 6), tui::Palette(tui::Role::Pressed12));
    Search(key::AltX, "doom");
    script->Extended(key::Down).Keys("\r\x1B\x1B");
    Read();
    EXPECT_GT(FindOnRow(5, "PREMIER"), 0);
    // PREMIER stands on row 5 of the hits as well; the button on row 24 and the missing DOOM.ZIP
    // tell the disk list apart.
    EXPECT_GT(FindOnRow(24, "Chercher"), 0);
    EXPECT_EQ(FindOnRow(5, "DOOM.ZIP"), 0);
}

TEST_F(CatalogueSearch, TheButtonOpensTheDialogAndEscLeavesIt) {
    script->Click(63, 24);
    Read();
    EXPECT_GT(FindOnRow(7, "Saisissez le nom ou le texte"), 0);
    EXPECT_GT(FindOnRow(12, "(*) Texte des descriptions"), 0);
    // The second run opens the dialogue again, switches the kind of search and leaves with Esc.
    script->Click(63, 24).Extended(key::AltF).Keys("\x1B");
    Read();
    EXPECT_EQ(FindOnRow(7, "Saisissez"), 0);
    EXPECT_GT(FindOnRow(5, "PREMIER"), 0);
}

TEST_F(CatalogueSearch, NamesNoHitAndAMissingIndexFile) {
    // The question mark stands for one character, and a pattern without an extension still finds
    // DUKE.ARJ.
    Search(key::AltF, "?UKE");
    Read();
    EXPECT_GT(FindOnRow(5, "DUKE.ARJ"), 0);
    EXPECT_GT(FindOnRow(5, "Duke Nukem"), 0);
    EXPECT_EQ(FindOnRow(6, ".ZIP"), 0);

    Search(key::AltF, "*.LZH");
    Read();
    EXPECT_GT(FindOnRow(5, "QUAKE.LZH"), 0);
    // No dot on row 6 means no second file name there.
    EXPECT_EQ(FindOnRow(6, "."), 0);

    Search(key::AltX, "zzz");
    Read();
    EXPECT_GT(FindOnRow(10, "Aucun fichier trouv\x82"), 0);

    // The index removed belongs to D:\TEXTES on the second disk. The search names it on row 25 and
    // goes on: HERETIC.ZIP, from another directory of that disk, keeps its place on row 7.
    std::filesystem::remove(drives.Host('C', "KORVANE/ID_2/ID_2.IDX"));
    Search(key::AltX, "doom");
    Read();
    EXPECT_GT(FindOnRow(25, "Index illisible, ignor\x82 : DEUXIEME D:\\TEXTES"), 0);
    EXPECT_GT(FindOnRow(7, "HERETIC.ZIP"), 0);
}

}  // namespace
