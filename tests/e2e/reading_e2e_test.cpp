#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue_fixture.h"
#include "installed_machine.h"
#include "vterm_screen.h"

using catalogue_fixture::Dir;
using catalogue_fixture::Disk;
using e2e::ColumnOf;
using e2e::Gone;
using e2e::Installed;
using e2e::Shows;
using e2e::TerminalSession;
using e2e::VirtualTerminal;

namespace {

// Two disks; the second holds three directories.
std::string TwoDisks() {
    Disk first{"SHAREWARE SPRING", "SPRING95", "ID_1", "01/03/95"};
    Disk second{"UTILITAIRES", "UTILS", "ID_2", "15/06/95", 42};
    return catalogue_fixture::DiskIndex({{first, {}},
                                         {second,
                                          {{"", "", "ID_1", 5, "D:"},
                                           {"EDITORS", "EDITEURS", "ID_2", 20, "D:\\UTILS\\EDITORS"},
                                           {"DISK", "OUTILS DISQUE", "ID_3", 17, "D:\\UTILS\\DISK"}}}});
}

// The screen row on which a text stands, 0 when absent.
int RowOf(TerminalSession& s, const std::string& text) {
    int found = 0;
    s.Inspect([&](const VirtualTerminal& t) {
        for (int row = 1; row <= 25 && !found; ++row)
            if (ColumnOf(t, row, text)) found = row;
    });
    return found;
}

TEST(ReadingEndToEnd, DisksThenDirectoriesWithKeys) {
    Installed machine(false);
    machine.WriteFile("C/KORVANE/KORVANE.IDX", TwoDisks());
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s));

    s.SendKeys("\r");   // Lecture is selected
    ASSERT_TRUE(Shows(s, "SHAREWARE SPRING")) << s.ScreenText();
    EXPECT_TRUE(Shows(s, "UTILITAIRES"));
    s.SendKeys("\x1b[B");
    s.SendKeys("\r");   // the second disk's directories
    ASSERT_TRUE(Shows(s, "EDITEURS")) << s.ScreenText();
    EXPECT_TRUE(Shows(s, "OUTILS DISQUE"));
    s.SendKeys("\x1b[F");   // End: the last directory
    s.SendKeys("\x1b");     // back to the disks
    ASSERT_TRUE(Gone(s, "EDITEURS")) << s.ScreenText();
    EXPECT_TRUE(Shows(s, "SHAREWARE SPRING"));
    s.SendKeys("\x1b");     // back to the menu
    ASSERT_TRUE(Gone(s, "SHAREWARE SPRING"));
    EXPECT_TRUE(Shows(s, "Quitter"));

    e2e::QuitFromMenu(s, false);
    // The positions went back into the catalogue: disk 2, its third directory.
    std::string bytes = machine.ReadFile("C/KORVANE/KORVANE.IDX");
    ASSERT_GT(bytes.size(), 86u + 68);
    EXPECT_EQ(static_cast<uint8_t>(bytes[13]), 2);
    EXPECT_EQ(static_cast<uint8_t>(bytes[86 + 67]), 3);
}

TEST(ReadingEndToEnd, DisksThenDirectoriesWithTheMouse) {
    Installed machine(false);
    machine.WriteFile("C/KORVANE/KORVANE.IDX", TwoDisks());
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s));

    s.Click(10, 24);   // " Lecture "
    ASSERT_TRUE(Shows(s, "UTILITAIRES")) << s.ScreenText();
    int row = RowOf(s, "UTILITAIRES");
    int col = 0;
    s.Inspect([&](const VirtualTerminal& t) { col = ColumnOf(t, row, "UTILITAIRES"); });
    ASSERT_GT(row, 0);
    s.Click(col + 2, row);   // a double click opens the disk
    s.Click(col + 2, row);
    ASSERT_TRUE(Shows(s, "OUTILS DISQUE")) << s.ScreenText();

    // The close box in the top-left corner of the window goes back.
    int boxCol = 0, boxRow = 0;
    s.Inspect([&](const VirtualTerminal& t) {
        for (int r = 1; r <= 23 && !boxRow; ++r)
            for (int c = 2; c <= 79 && !boxRow; ++c)
                if (t.CellChar(c, r) == "■") boxCol = c, boxRow = r;
    });
    ASSERT_GT(boxRow, 0) << s.ScreenText();
    s.Click(boxCol, boxRow);
    ASSERT_TRUE(Gone(s, "OUTILS DISQUE")) << s.ScreenText();
    EXPECT_TRUE(Shows(s, "SHAREWARE SPRING"));
    s.Inspect([&](const VirtualTerminal& t) {
        for (int r = 1; r <= 23 && !boxRow; ++r)
            for (int c = 2; c <= 79; ++c)
                if (t.CellChar(c, r) == "■") boxCol = c, boxRow = r;
    });
    s.Click(boxCol, boxRow);
    ASSERT_TRUE(Gone(s, "SHAREWARE SPRING")) << s.ScreenText();
}

}  // namespace
