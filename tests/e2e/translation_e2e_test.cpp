/*
 * Follows one unknown word through the translation in the browser: it stays white, is added to the
 * personal dictionary by a right click, shows in bright red, and is yellow like the others after a
 * restart. Prepare writes a catalogue of one disk, one directory and one archive; OpenBrowser
 * walks down to its description. Both sessions run on the same Installed machine, so what the
 * first one saved is what the second one reads.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue_fixture.h"
#include "installed_machine.h"
#include "vterm_screen.h"

using catalogue_fixture::IndexedFile;
using e2e::ColumnOf;
using e2e::Installed;
using e2e::TerminalSession;
using e2e::VirtualTerminal;
namespace fs = std::filesystem;

namespace {

// The colours of the pane: plain text white, translated words yellow, a newly added word bright red.
constexpr int kWhite = 15, kYellow = 11, kBrightRed = 9;

// The shipped dictionary and one directory holding an archive of the sample CD.
void Prepare(const Installed& machine) {
    fs::copy_file(KORVANE_BINARY_DIR "/package/KORV.DIC", machine.Base() / "C" / "KORVANE" / "KORV.DIC");
    machine.WriteFile("C/KORVANE/KORVANE.IDX",
                      catalogue_fixture::DiskIndex({{{"SHAREWARE", "CD1", "ID_1", "01/03/95", 1},
                                                     {{"ARCADE", "", "ID_1", 1, "D:\\GAMES\\ARCADE"}}}}));
    fs::create_directories(machine.Base() / "C" / "KORVANE" / "ID_1");
    // The tests lean on these words: "space" and "your" are translated, while "POD" in the first
    // line and "pod" in the second are not in the dictionary. The two lines appear on screen rows
    // 4 and 5.
    machine.WriteFile("C/KORVANE/ID_1/ID_1.IDX",
                      catalogue_fixture::DirectoryIndex({{"ASTROPOD.ZIP", 1000, 0, 0, 0x20,
                                                          {"ASTRO POD v2.1 - Arcade space shooter.",
                                                           "Pilot your pod through eight asteroid",
                                                           "belts, collect fuel cells and blast the",
                                                           "Zorgon mother ship. VGA, Sound Blaster."}}}));
}

// Return opens one level at a time; each text proves that the level is there before the next
// Return is sent.
void OpenBrowser(TerminalSession& s) {
    for (const char* next : {"SHAREWARE", "Commentaire", "ASTRO POD"}) {
        s.SendKeys("\r");
        ASSERT_TRUE(s.WaitForText(next, 3000)) << s.ScreenText();
    }
}

// Text and colour are tested together on every try, since a word may be drawn before it has its
// final colour. Only the colour of its first cell is looked at.
bool Shows(TerminalSession& s, int row, const std::string& text, int colour) {
    return s.WaitUntil([&](const VirtualTerminal& t) {
        int col = ColumnOf(t, row, text);
        return col > 0 && t.CellFg(col, row) == colour;
    }, 3000);
}

TEST(TranslationEndToEnd, AltTTranslatesAWordAddedByRightClickShowsEverywhereAndStaysAfterARestart) {
    Installed machine(false);
    Prepare(machine);
    {
        TerminalSession s;
        ASSERT_TRUE(machine.Start(s));
        OpenBrowser(s);
        s.SendKeys("\x1bt");   // Alt+T
        ASSERT_TRUE(Shows(s, 4, "espace", kYellow)) << s.ScreenText();
        EXPECT_TRUE(Shows(s, 5, "votre", kYellow)) << s.ScreenText();
        EXPECT_TRUE(Shows(s, 5, "pod", kWhite)) << s.ScreenText();

        int pod = 0;
        // The column is read from the screen, because the translated words before "pod" have
        // changed its place.
        s.Inspect([&](const VirtualTerminal& t) { pod = ColumnOf(t, 5, "pod"); });
        s.Click(pod, 5, 2);   // right click on the unknown word
        // The pointer shows the cell under it inverted, so it is moved to a corner, away from the
        // word whose colour is checked below.
        s.MouseMove(1, 25);
        ASSERT_TRUE(s.WaitForText("POD = ABSENT DICTIONNAIRE", 3000)) << s.ScreenText();
        s.SendKeys("\r");
        ASSERT_TRUE(s.WaitForText("Manuelle", 3000)) << s.ScreenText();
        // Replaces POD by a word of the user's own; the next Return confirms it.
        s.SendKeys("capsule\r");
        ASSERT_TRUE(s.WaitForText("Valide", 3000)) << s.ScreenText();
        s.SendKeys("\r");
        EXPECT_TRUE(Shows(s, 5, "capsule", kBrightRed)) << s.ScreenText();
        EXPECT_TRUE(Shows(s, 4, "Capsule", kBrightRed)) << s.ScreenText();   // POD, its own capital
        EXPECT_EQ(machine.ReadFile("C/KORVANE/PERSO.DIC").size(), 42u);
        e2e::QuitFromBrowser(s);
    }
    // Bright red marks a word only in the session that added it. Found yellow now, it was read
    // back as an ordinary dictionary entry.
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s));
    OpenBrowser(s);
    s.SendKeys("\x1bt");
    EXPECT_TRUE(Shows(s, 5, "capsule", kYellow)) << s.ScreenText();
}

}  // namespace
