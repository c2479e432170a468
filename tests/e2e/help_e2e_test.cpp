// F1 on the screens of KORVANE in a real terminal: each shows its own help
// topic where that screen puts it, the help scrolls with the keys and with
// the mouse on its arrows, and closing it leaves the terminal's screen as it
// was, cell for cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "demo_machine.h"
#include "installed_machine.h"
#include "steps.h"
#include "vterm_screen.h"

namespace {

using e2e::ColumnOf;
using e2e::Shows;
using e2e::TerminalSession;
using e2e::VirtualTerminal;

const std::string kF1 = "\x1bOP", kUp = "\x1b[A", kDown = "\x1b[B";

// Every cell's character and colours, and the cursor.
std::string Cells(const VirtualTerminal& t) {
    std::string all;
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col)
            all += t.CellChar(col, row) + "/" + std::to_string(t.CellFg(col, row)) + "/" +
                   std::to_string(t.CellBg(col, row)) + " ";
    // Where a hidden cursor stands is the renderer's business, not the screen's.
    if (t.CursorVisible()) all += "cursor@" + std::to_string(t.CursorCol()) + "," + std::to_string(t.CursorRow());
    return all;
}

// The pointer is drawn as an inverted cell: it is put in the same corner
// before the screen is compared.
void PointerAside(TerminalSession& s) {
    s.MouseMove(80, 25);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

std::string TextBetween(const VirtualTerminal& t, int row, int from, int to) {
    std::string text;
    for (int col = from; col <= to; ++col) text += t.CellChar(col, row);
    return text;
}

// F1 shows the topic whose heading is `heading`, with the window's corner
// at (col, row); it scrolls with Down and Up and with the mouse on ▼ and ▲
// when it is longer than the window; Esc puts the screen back.
void HelpOfThisScreen(TerminalSession& s, const std::string& heading, int col, int row,
                      const std::function<void()>& open = {}) {
    PointerAside(s);
    std::string before;
    s.Inspect([&](const VirtualTerminal& t) { before = Cells(t); });
    if (open) open();
    else s.SendKeys(kF1);
    // The window is whole once its close box, its top-right and bottom-right
    // corners and the heading are all on the screen (a frame may come in pieces).
    int x2 = 0, y2 = 0;
    const bool shown = s.WaitUntil([&](const VirtualTerminal& t) {
        x2 = y2 = 0;
        if (t.CellChar(col, row) != "■" || t.ScreenText().find(heading) == std::string::npos) return false;
        for (int x = 80; x > col && !x2; --x)
            if (t.CellChar(x, row) == "┐") x2 = x;
        for (int y = row + 1; y <= 25 && x2 && !y2; ++y)
            if (t.CellChar(x2, y) == "┘" && t.CellChar(col, y) == "└") y2 = y;
        return y2 > 0;
    });
    ASSERT_TRUE(shown) << heading << "\n" << s.ScreenText();
    s.Inspect([&](const VirtualTerminal& t) { EXPECT_NE(ColumnOf(t, row, " Aide "), 0) << heading; });
    ASSERT_GT(x2, col) << heading;
    ASSERT_GT(y2, row) << heading;
    const int top = row + 1;
    auto topLine = [&](const VirtualTerminal& t) { return TextBetween(t, top, col + 2, x2 - 2); };
    std::string first, second;
    s.Inspect([&](const VirtualTerminal& t) {
        first = topLine(t);
        second = TextBetween(t, top + 1, col + 2, x2 - 2);
    });
    EXPECT_NE(first.find(heading), std::string::npos) << heading << ": the first line is the topic's heading";

    bool scrolls = false;
    s.Inspect([&](const VirtualTerminal& t) { scrolls = t.CellChar(x2, top) == "▲"; });
    if (scrolls) {
        s.SendKeys(kDown);
        EXPECT_TRUE(s.WaitUntil([&](const VirtualTerminal& t) { return topLine(t) == second; })) << heading;
        s.SendKeys(kUp);
        EXPECT_TRUE(s.WaitUntil([&](const VirtualTerminal& t) { return topLine(t) == first; })) << heading;
        // ▼ held: several lines; ▲ clicked: back towards the top.
        s.MouseDown(x2, y2 - 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        s.MouseUp(x2, y2 - 1);
        EXPECT_TRUE(s.WaitUntil([&](const VirtualTerminal& t) { return topLine(t) != first; })) << heading;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string held;
        s.Inspect([&](const VirtualTerminal& t) { held = topLine(t); });
        s.Click(x2, top);
        EXPECT_TRUE(s.WaitUntil([&](const VirtualTerminal& t) { return topLine(t) != held; })) << heading;
    } else {
        s.Inspect([&](const VirtualTerminal& t) { EXPECT_EQ(t.CellChar(x2, top), "│") << heading; });
    }

    s.SendKeys("\x1b");
    ASSERT_TRUE(e2e::Gone(s, heading)) << heading;
    PointerAside(s);
    std::string after;
    EXPECT_TRUE(s.WaitUntil([&](const VirtualTerminal& t) { return (after = Cells(t)) == before; }))
        << heading << ": the screen is not put back; first difference at cell "
        << std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first - before.begin() << "\n"
        << before.substr(std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first - before.begin(), 80) << "\n"
        << after.substr(std::mismatch(before.begin(), before.end(), after.begin(), after.end()).second - after.begin(), 80) << "\n"
        << s.ScreenText();
}

// The demo machine with its CD's disk utilities catalogued from the command
// line, at the main menu.
bool StartCatalogued(const e2e::Demo& demo, TerminalSession& s) {
    if (!demo.ok || !demo.Start(s, {"SHAREWARE_CD_1", "D:\\UTILS\\DISK", "D:\\UTILS\\DISK\\FILES.BBS", "34", "3"}))
        return false;
    if (!Shows(s, "APPUYEZ SUR RETURN", 20000)) return false;
    s.SendKeys("\r");
    return Shows(s, "Quitter");
}

TEST(HelpEndToEnd, ReadingRoad) {
    e2e::Demo demo;
    TerminalSession s;
    ASSERT_TRUE(StartCatalogued(demo, s)) << s.ScreenText();

    HelpOfThisScreen(s, "LE MENU PRINCIPAL", 2, 2);
    s.SendKeys("\x1b");   // the quit confirmation: F1 works over a message box too
    ASSERT_TRUE(Shows(s, "Confirmez.")) << s.ScreenText();
    HelpOfThisScreen(s, "LE MENU PRINCIPAL", 2, 2);
    s.SendKeys("\x1b");
    ASSERT_TRUE(e2e::Gone(s, "Confirmez.")) << s.ScreenText();
    s.SendKeys("\x1bl");
    ASSERT_TRUE(Shows(s, "SHAREWARE_CD_1")) << s.ScreenText();
    HelpOfThisScreen(s, "LA LISTE DES DISQUES", 3, 2);
    HelpOfThisScreen(s, "LA LISTE DES DISQUES", 3, 2, [&] { s.SendKeys("\x1b" "a"); });   // the [A]ide button's key
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "Chemin complet")) << s.ScreenText();
    HelpOfThisScreen(s, "LA LISTE DES REPERTOIRES", 3, 2);
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "DSKTIDY")) << s.ScreenText();
    // Alt+A selects the browser's [A]ide button, which stays selected; then
    // F1 and a click on the button show the help over an unchanged screen.
    s.SendKeys("\x1b" "a");
    ASSERT_TRUE(Shows(s, "LA LISTE DES FICHIERS")) << s.ScreenText();
    s.SendKeys("\x1b");
    ASSERT_TRUE(e2e::Gone(s, "LA LISTE DES FICHIERS")) << s.ScreenText();
    HelpOfThisScreen(s, "LA LISTE DES FICHIERS", 20, 2);
    HelpOfThisScreen(s, "LA LISTE DES FICHIERS", 20, 2, [&] { s.Click(61, 24); });

    s.SendKeys("\x1b" "c");   // [C]hercher
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    HelpOfThisScreen(s, "RECHERCHE D'UN NOM DE FICHIER", 20, 2);
    s.SendKeys("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    s.SendKeys("\x1br");   // [R]echerche
    ASSERT_TRUE(Shows(s, "Saisissez la chaîne à rechercher")) << s.ScreenText();
    HelpOfThisScreen(s, "RECHERCHE DANS LES DESCRIPTIONS", 20, 2);
    s.SendKeys("\x1b");
    ASSERT_TRUE(e2e::Gone(s, "Saisissez la chaîne")) << s.ScreenText();

    s.SendKeys("\x1b" "d");   // [D]écompacter
    ASSERT_TRUE(Shows(s, "Indiquez le répertoire de destination")) << s.ScreenText();
    HelpOfThisScreen(s, "DECOMPACTER OU COPIER DES FICHIERS", 20, 2);
    s.SendKeys("\x1b");
    ASSERT_TRUE(e2e::Gone(s, "Indiquez le répertoire")) << s.ScreenText();

    // A right click on a word of the description: the dictionary window.
    int wordCol = 0, wordRow = 0;
    s.Inspect([&](const VirtualTerminal& t) {
        for (int row = 1; row <= 23 && !wordRow; ++row)
            if (int c = ColumnOf(t, row, "Sorts")) wordCol = c, wordRow = row;
    });
    ASSERT_GT(wordRow, 0) << s.ScreenText();
    s.Click(wordCol + 1, wordRow, 2);
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) {
        const std::string text = t.ScreenText();
        return text.find(" Traduction ") != std::string::npos || text.find(" Dictionnaire ") != std::string::npos;
    })) << s.ScreenText();
    HelpOfThisScreen(s, "LA FENETRE DU DICTIONNAIRE", 20, 2);
    s.SendKeys("\x1b");
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) {
        return t.CellText(18).find(" Traduction ") == std::string::npos &&
               t.CellText(18).find(" Dictionnaire ") == std::string::npos;
    })) << s.ScreenText();

    s.SendKeys("\x1bs");   // [S]etup, then its Opt[i]ons
    ASSERT_TRUE(Shows(s, "Répertoire du Copieur")) << s.ScreenText();
    HelpOfThisScreen(s, "LE SETUP", 2, 2);
    s.SendKeys("\x1bi");
    ASSERT_TRUE(Shows(s, "Pause dans écran DOS")) << s.ScreenText();
    HelpOfThisScreen(s, "LES OPTIONS", 3, 2);
    s.SendKeys(kDown + kDown);   // another item: its topic is the options' page too
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    HelpOfThisScreen(s, "LES OPTIONS", 3, 2);
    s.Stop();
}

TEST(HelpEndToEnd, CreationRoad) {
    e2e::Demo demo;
    ASSERT_TRUE(demo.ok);
    TerminalSession s;
    ASSERT_TRUE(demo.Start(s) && Shows(s, "Quitter")) << s.ScreenText();

    s.SendKeys("\x1b" "c");   // [C]réation: the drive picker
    ASSERT_TRUE(Shows(s, "unité des fichiers compactés")) << s.ScreenText();
    HelpOfThisScreen(s, "LE CHOIX DE L'UNITE A CATALOGUER", 3, 2);
    s.SendKeys(kDown);   // D:
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "  └─DISK")) << s.ScreenText();
    ASSERT_TRUE(Shows(s, "Sélectionnez le répertoire")) << s.ScreenText();
    HelpOfThisScreen(s, "L'ARBRE DES REPERTOIRES", 3, 2);

    s.SendKeys("\r");   // the naming dialog, its title being edited
    ASSERT_TRUE(Shows(s, "Nom    :")) << s.ScreenText();
    HelpOfThisScreen(s, "LE NOM DU DISQUE ET L'ANALYSE", 3, 2);
    s.SendKeys("\r");       // the title as it is
    s.SendKeys("\x1bi");    // [I]ndexation de "files list" existantes
    ASSERT_TRUE(Shows(s, "(*) Indexation")) << s.ScreenText();
    s.SendKeys("\r");       // the creation: the import of the first directory with archives
    ASSERT_TRUE(Shows(s, "Analyse : ", 20000)) << s.ScreenText();
    ASSERT_TRUE(Shows(s, " Filtre ")) << s.ScreenText();
    HelpOfThisScreen(s, "L'IMPORTATION D'UNE LISTE DE FICHIERS", 3, 2);
    s.Stop();
}

}  // namespace
