// "[C]réation" of the demo's sample CD with the import of its files lists, in
// a real terminal: the directories without a list analysed fully after Esc in
// the file selector, D:\UTILS\DISK's FILES.BBS picked in the selector, its
// margin point dragged with the mouse to the description column, then the new
// disk browsed with the descriptions from the list and, for the archive the
// list lacks, from its FILE_ID.DIZ.
#include <gtest/gtest.h>

#include <string>

#include "demo_machine.h"
#include "steps.h"
#include "vterm_screen.h"

using e2e::Demo;
using e2e::Gone;
using e2e::Shows;
using e2e::TerminalSession;
using e2e::VirtualTerminal;

namespace {

// The pause after a directory was indexed, left with Return.
void Continue(TerminalSession& s) {
    ASSERT_TRUE(Shows(s, "POUR CONTINUER", 20000)) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Gone(s, "POUR CONTINUER"));
}

TEST(ImportEndToEnd, SampleCdWithItsFilesList) {
    Demo demo;
    ASSERT_TRUE(demo.ok);
    TerminalSession s;
    ASSERT_TRUE(demo.Start(s));
    ASSERT_TRUE(Shows(s, "Quitter"));

    e2e::OpenCreationTreeOfD(s);
    s.SendKeys("\x1b[H");   // the whole CD
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "Donnez un nom au disque")) << s.ScreenText();
    s.SendKeys("Outils\r");
    ASSERT_TRUE(Shows(s, "(*) Indexation")) << s.ScreenText();
    s.SendKeys("\r");

    // D: and D:\GAMES hold no archive and are passed over; the three
    // directories without a list: Esc in the selector, then "A[c]cepte".
    for (const char* dir : {"D:\\GAMES\\ARCADE", "D:\\GAMES\\PUZZLE", "D:\\TEXT"}) {
        ASSERT_TRUE(Shows(s, std::string("Analyse : ") + dir)) << s.ScreenText();
        ASSERT_TRUE(Shows(s, "Filtre"));
        s.SendKeys("\x1b");
        ASSERT_TRUE(Shows(s, "Aucun fichier sélectionné")) << s.ScreenText();
        s.SendKeys("\x1b" "c");
        Continue(s);
    }

    ASSERT_TRUE(Shows(s, "Analyse : D:\\UTILS\\DISK")) << s.ScreenText();
    ASSERT_TRUE(Shows(s, "Filtre"));
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "FILES    BBS")) << s.ScreenText();
    s.SendKeys("FI\r");
    ASSERT_TRUE(Shows(s, "Disk utilities - SHAREWARE CD volume 1")) << s.ScreenText();
    EXPECT_TRUE(Shows(s, "Accepte"));

    s.MouseDown(80, 1);
    s.MouseDrag(60, 2);
    s.MouseDrag(34, 3);
    s.MouseUp(34, 3);
    // The description area from column 34 of line 3 stands out: white on grey.
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) {
        return t.CellBg(35, 3) == 7 && t.CellBg(33, 3) == 4 && t.CellBg(35, 2) == 4;
    })) << s.ScreenText();
    s.SendKeys("\x1b" "c");
    ASSERT_TRUE(Shows(s, "POUR CONTINUER", 20000)) << s.ScreenText();
    EXPECT_TRUE(Shows(s, "UNERASE.ZIP"));   // the one the list lacks, unpacked
    EXPECT_TRUE(Shows(s, "1 fichier(s) trouvé(s)"));
    Continue(s);
    ASSERT_TRUE(Shows(s, "Quitter")) << s.ScreenText();

    layout::Catalogue cat = demo.Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.size(), 1u);
    EXPECT_EQ(cat.disks[0].dirCount, 4);

    s.SendKeys("\x1bl");
    ASSERT_TRUE(Shows(s, "OUTILS")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "UTILS\\DISK")) << s.ScreenText();
    s.SendKeys("\x1b[F");   // End: D:\UTILS\DISK
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "DSKTIDY.ZIP")) << s.ScreenText();
    // From the list, not from the archive's "DISK TIDY 4.2 - Sorts directories,".
    ASSERT_TRUE(Shows(s, "Sorts directories, removes empty")) << s.ScreenText();
    EXPECT_TRUE(Shows(s, "folders, lists the largest files."));
    s.SendKeys("\x1b[F");   // End: UNERASE.ZIP
    ASSERT_TRUE(Shows(s, "UNERASE 2.4 - Brings back files deleted")) << s.ScreenText();

    e2e::QuitFromBrowser(s, true);
    // The margin point is kept for the next run: column 34, line 3.
    const std::string saved = layout::Slurp(demo.Host("C/KORVANE/KORVANE.DAT"));
    EXPECT_NE(saved.find("\r\n1500\r\n34\r\n3\r\n"), std::string::npos) << saved;
}

}  // namespace
