// The slide show in a real terminal: started from a shell's prompt, paged
// through, left with Esc onto the shell's screen less the command's row.
#include <gtest/gtest.h>

#include "installed_machine.h"
#include "steps.h"
#include "vterm_screen.h"

namespace {

using e2e::Shows;
using e2e::TerminalSession;

const std::string kTitle = "Le gestionnaire de catalogues de vos CD-ROM";

// Pages through the show from its title page: the next page, the last, the first.
void PageThrough(TerminalSession& s) {
    ASSERT_TRUE(Shows(s, kTitle)) << s.ScreenText();
    s.SendKeys("\x1b[6~");   // PgDn: the main menu
    ASSERT_TRUE(e2e::Gone(s, kTitle)) << s.ScreenText();
    s.SendKeys("\x1b[F");    // End: the Setup screen
    ASSERT_TRUE(Shows(s, "Répertoire du Copieur")) << s.ScreenText();
    s.SendKeys("\x1b[B");    // Down on the last page stays there
    s.SendKeys("\x1b[H");    // Home
    ASSERT_TRUE(Shows(s, kTitle)) << s.ScreenText();
}

TEST(SlideShowEndToEnd, FromAShellPromptBackToTheShellLessTheCommand) {
    TerminalSession s;
    ASSERT_TRUE(s.Start("/bin/sh", {}, {"PS1=$ "}));
    ASSERT_TRUE(s.WaitUntil([](const e2e::VirtualTerminal& t) { return t.CellText(1).rfind("$", 0) == 0; }));
    s.SendKeys("echo first; echo second\r");
    ASSERT_TRUE(s.WaitUntil([](const e2e::VirtualTerminal& t) { return t.CellText(4).rfind("$", 0) == 0; }))
        << s.ScreenText();
    s.SendKeys(KORVSHOW_EXE "\r");
    PageThrough(s);
    s.SendKeys("\x1b");
    ASSERT_TRUE(e2e::Gone(s, kTitle)) << s.ScreenText();
    // The command's row now holds the shell's next prompt; what stood above is there as before.
    ASSERT_TRUE(s.WaitUntil([](const e2e::VirtualTerminal& t) {
        return t.CellText(4).rfind("$ ", 0) == 0 && t.CellText(4).find("KORVSHOW") == std::string::npos;
    })) << s.ScreenText();
    EXPECT_EQ(s.CellText(2).rfind("first", 0), 0u) << s.ScreenText();
    EXPECT_EQ(s.CellText(3).rfind("second", 0), 0u) << s.ScreenText();
    EXPECT_EQ(s.ScreenText().find("KORVSHOW"), std::string::npos) << s.ScreenText();
    s.SendKeys("exit\r");
    EXPECT_TRUE(s.WaitForExit());
}

TEST(SlideShowEndToEnd, FromTheDosPromptOfTheOptionsBackToKorvane) {
    e2e::Installed machine;
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s, {"SHELL=/bin/sh"})) << s.ScreenText();
    s.SendKeys("\x1bi");
    // The screen drawn to its last line before it is kept for the comparison.
    ASSERT_TRUE(Shows(s, "obtenir de l'aide")) << s.ScreenText();
    ASSERT_TRUE(Shows(s, "Tonalité des Beeps")) << s.ScreenText();
    const std::string options = s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "Tapez EXIT pour retourner")) << s.ScreenText();
    ASSERT_TRUE(s.WaitUntil([](const e2e::VirtualTerminal& t) { return t.CellText(3).find_first_of("#$") == 0; }))
        << s.ScreenText();
    s.SendKeys(KORVSHOW_EXE "\r");
    PageThrough(s);
    s.SendKeys("\x1b");
    ASSERT_TRUE(Shows(s, "Tapez EXIT pour retourner")) << s.ScreenText();
    s.SendKeys("exit\r");
    EXPECT_TRUE(s.WaitUntil([&](const e2e::VirtualTerminal& t) { return t.ScreenText() == options; }))
        << s.ScreenText();
}

}  // namespace
