#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installed_machine.h"
#include "vterm_screen.h"

using e2e::TerminalSession;
using e2e::VirtualTerminal;
using e2e::Installed;
using e2e::ColumnOf;
namespace fs = std::filesystem;

namespace {

// ANSI palette indices of the DOS colours the menu uses.
constexpr int kRed = 1, kCyan = 6, kBlue = 4, kGrey = 7, kDarkGrey = 8, kWhite = 15;

const int kButtonColumns[] = {6, 20, 35, 47, 58, 72};

// Which of the five selectable buttons is drawn in role 13 (bright white on cyan).
int Selected(const VirtualTerminal& t) {
    int found = 0;
    for (int i = 0; i < 5; ++i)
        if (t.CellFg(kButtonColumns[i] + 2, 24) == kWhite) found = found ? -1 : i + 1;
    return found;
}

int SelectedNow(TerminalSession& s) {
    int n = 0;
    s.Inspect([&](const VirtualTerminal& t) { n = Selected(t); });
    return n;
}

bool WaitSelected(TerminalSession& s, int button) {
    return s.WaitUntil([&](const VirtualTerminal& t) { return Selected(t) == button; }, 3000);
}

TEST(MainMenuEndToEnd, DesktopButtonsAndColours) {
    Installed machine;
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s));
    s.Inspect([](const VirtualTerminal& t) {
        EXPECT_EQ(t.CellChar(1, 1), "╔");
        EXPECT_EQ(t.CellChar(80, 1), "╗");
        EXPECT_EQ(t.CellChar(1, 23), "╚");
        EXPECT_EQ(t.CellChar(80, 23), "╝");
        EXPECT_EQ(t.CellChar(1, 12), "║");
        EXPECT_EQ(t.CellFg(1, 1), kWhite);
        EXPECT_EQ(t.CellBg(1, 1), kBlue);
        EXPECT_EQ(t.CellBg(40, 12), kBlue);
        const char* captions[] = {" Lecture ", " Création ", " Setup ", " Aide ", " Quitter ", " ? "};
        for (int i = 0; i < 6; ++i) {
            int col = kButtonColumns[i];
            EXPECT_EQ(ColumnOf(t, 24, captions[i]), col) << captions[i];
            EXPECT_EQ(t.CellFg(col + 1, 24), kRed) << "hot letter of " << captions[i];
            EXPECT_EQ(t.CellBg(col + 1, 24), kCyan) << captions[i];
            EXPECT_EQ(t.CellFg(col + 2, 24), i == 0 ? kWhite : kDarkGrey) << captions[i];
            EXPECT_EQ(t.CellChar(col + 1, 25), "▀") << "shadow of " << captions[i];
            EXPECT_EQ(t.CellBg(col + 1, 25), kBlue);
        }
        EXPECT_EQ(t.CellChar(15, 24), "▄");   // shadow beside " Lecture "
        EXPECT_EQ(Selected(t), 1);
    });
}

TEST(MainMenuEndToEnd, TabAndArrowsMoveTheSelection) {
    Installed machine;
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s));
    struct Step { const char* keys; int selected; };
    const Step steps[] = {
        {"\t", 2}, {"\x1b[C", 3}, {"\t", 4}, {"\t", 5}, {"\t", 1},   // Quitter wraps to Lecture, never [?]
        {"\x1b[D", 5}, {"K", 4}, {"M", 5},
    };
    for (const auto& step : steps) {
        s.SendKeys(step.keys);
        EXPECT_TRUE(WaitSelected(s, step.selected)) << "after " << step.keys << ": " << SelectedNow(s);
    }
}

TEST(MainMenuEndToEnd, QuitConfirmationAtColumn20) {
    Installed machine;
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s));
    s.SendKeys("\x1b");
    ASSERT_TRUE(s.WaitForText("Vous quitter le programme. Confirmez.")) << s.ScreenText();
    s.Inspect([](const VirtualTerminal& t) {
        EXPECT_EQ(t.CellChar(20, 8), "■");
        EXPECT_NE(t.CellText(8).find(" Message "), std::string::npos);
        EXPECT_EQ(ColumnOf(t, 10, "Vous quitter"), 22);
        EXPECT_NE(t.CellText(13).find(" Annule "), std::string::npos);
        EXPECT_NE(t.CellText(13).find(" Valide "), std::string::npos);
    });
    s.SendKeys("\x1b");   // Esc in the box keeps the menu
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.CellText(10).find("Vous") == std::string::npos; }));
    EXPECT_EQ(SelectedNow(s), 5);

    s.SendKeys("\x1b");
    ASSERT_TRUE(s.WaitForText("Vous quitter"));
    s.SendKeys("\r");     // Enter validates: the program leaves through the about window
    ASSERT_TRUE(s.WaitForText("version"));
    s.SendKeys(" ");
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitCode(), 0);
    // The about window stays on the main screen above the prompt.
    EXPECT_NE(s.ScreenText().find("KORVANE"), std::string::npos);
    EXPECT_TRUE(s.TtyCooked());
}

TEST(MainMenuEndToEnd, ClicksGiveTheButtonValues) {
    Installed machine;
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s));
    // Clicks aim past the third cell of a caption: the pointer, drawn inverted
    // where it stands, would hide the colour that tells the selected button.
    s.Click(40, 24);   // " Setup ": its screen, then the menu with it selected
    ASSERT_TRUE(s.WaitForText("Répertoire du Copieur")) << s.ScreenText();
    s.SendKeys("\x1b");
    EXPECT_TRUE(WaitSelected(s, 3));
    s.Click(12, 24);   // " Lecture " with no catalogue
    ASSERT_TRUE(s.WaitForText("Pas de disque disponible. Utilisez le bouton CREATION")) << s.ScreenText();
    EXPECT_EQ(SelectedNow(s), 1);
    s.SendKeys("\x1b");
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.CellText(10).find("Pas de") == std::string::npos; }));

    s.Click(73, 24);   // "[?]": the about window, the selection unchanged
    ASSERT_TRUE(s.WaitForText("version")) << s.ScreenText();
    s.SendKeys("x");
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.ScreenText().find("version") == std::string::npos; }));
    EXPECT_EQ(SelectedNow(s), 1);

    s.Click(60, 24);   // " Quitter " asks first
    ASSERT_TRUE(s.WaitForText("Vous quitter"));
    int col = 0;
    s.Inspect([&](const VirtualTerminal& t) { col = ColumnOf(t, 13, "Valide"); });
    ASSERT_GT(col, 0);
    s.Click(col, 13);
    ASSERT_TRUE(s.WaitForText("version"));
    s.SendKeys(" ");   // at exit the mouse is off: a key ends it
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitCode(), 0);
}

TEST(MainMenuEndToEnd, CharactersThatShareTheValuesOfAltKeys) {
    Installed machine(false);
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s));
    s.SendKeys("?");   // as F5: the about window
    ASSERT_TRUE(s.WaitForText("version"));
    s.SendKeys(" ");
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.ScreenText().find("version") == std::string::npos; }));
    s.SendKeys(",");   // as Alt+Z
    ASSERT_TRUE(s.WaitForText("version"));
    s.SendKeys(" ");
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.ScreenText().find("version") == std::string::npos; }));
    for (const char* keys : {"\x1bz", "\x1b[15~"}) {   // Alt+Z and F5
        s.SendKeys(keys);
        ASSERT_TRUE(s.WaitForText("version")) << keys;
        s.SendKeys(" ");
        ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.ScreenText().find("version") == std::string::npos; }));
    }
    s.SendKeys(".");   // as Alt+C: the creation's drive picker, left with Esc
    ASSERT_TRUE(s.WaitForText("des fichiers compact"));
    s.SendKeys("\x1b");
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.ScreenText().find("compact") == std::string::npos; }));
    EXPECT_TRUE(WaitSelected(s, 2));
    s.SendKeys("&");   // as Alt+L: reading, which finds no catalogue
    ASSERT_TRUE(s.WaitForText("Pas de disque disponible"));
    s.SendKeys("\x1b");
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.ScreenText().find("Pas de") == std::string::npos; }));
    s.SendKeys("\x1bq");   // Alt+Q with confirmation off: leaves at once
    ASSERT_TRUE(s.WaitForText("version"));
    s.SendKeys(" ");
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitCode(), 0);
}

TEST(MainMenuEndToEnd, MonochromeHotLettersAreWhite) {
    Installed machine;
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s, {"NO_COLOR=1"}));
    s.Inspect([](const VirtualTerminal& t) {
        // Buttons in 70h (black on grey) with their hot letters in 7Fh, the bright look.
        for (int col : kButtonColumns) {
            if (col != kButtonColumns[0]) {
                EXPECT_EQ(t.CellBg(col + 2, 24), kGrey) << col;
            }
            EXPECT_EQ(t.CellBg(col + 1, 24), kWhite) << col;
        }
        EXPECT_NE(t.CellBg(1, 1), kBlue);
    });
}

TEST(MainMenuEndToEnd, RefusesToRunOutsideItsInstallationDirectory) {
    Installed machine;
    fs::create_directories(machine.Base() / "C" / "OTHER");
    fs::copy_file(machine.Exe(), machine.Base() / "C" / "OTHER" / "KORVANE.EXE");
    TerminalSession s;
    ASSERT_TRUE(s.Start((machine.Base() / "C" / "OTHER" / "KORVANE.EXE").string(), {},
                        {"KORVANE_CONF=" + (machine.Base() / "korvane.conf").string()},
                        (machine.Base() / "C" / "OTHER").string()));
    ASSERT_TRUE(s.WaitForText("Ce programme doit être installé. Utilisez INSTALLE")) << s.ScreenText();
    s.SendKeys("\x1b");
    ASSERT_TRUE(s.WaitForText("version"));
    s.SendKeys(" ");
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitCode(), 0);
    EXPECT_TRUE(s.TtyCooked());
    EXPECT_FALSE(fs::exists(machine.Base() / "C" / "OTHER" / "KORVANE.DAT"));
}

}  // namespace
