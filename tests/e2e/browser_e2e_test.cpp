#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "catalogue/catalogue_fixture.h"
#include "installed_machine.h"
#include "vterm_screen.h"

using catalogue_fixture::IndexedFile;
using e2e::Installed;
using e2e::TerminalSession;
using e2e::VirtualTerminal;

namespace {

std::string Name(int i) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "F%04d.ZIP", i);
    return buf;
}

// One disk with one directory of 40 files; extra(i) is added to the description
// of file i; firstLines, when given, is the whole description of file 1.
void WriteCatalogue(const Installed& machine, std::string (*extra)(int) = nullptr,
                    const std::vector<std::string>& firstLines = {}) {
    machine.WriteFile("C/KORVANE/KORVANE.IDX",
                      catalogue_fixture::DiskIndex(
                          {{{"SHAREWARE", "CD1", "ID_1", "01/03/95", 40}, {{"FILES", "", "ID_1", 40, "D:\\FILES"}}}}));
    std::vector<IndexedFile> files;
    for (int i = 1; i <= 40; ++i)
        files.push_back({Name(i), static_cast<uint32_t>(1000 * i), 0, 0, 0x20,
                         {"Description " + std::to_string(i), extra ? extra(i) : ""}});
    if (!firstLines.empty()) files[0].lines = firstLines;
    std::filesystem::create_directories(machine.Base() / "C" / "KORVANE" / "ID_1");
    machine.WriteFile("C/KORVANE/ID_1/ID_1.IDX", catalogue_fixture::DirectoryIndex(files));
}

// The name in the detail table is the current file's.
bool ShowsCurrent(TerminalSession& s, int i) {
    return s.WaitUntil([&](const VirtualTerminal& t) { return t.CellText(21).find("  " + Name(i) + " ") != std::string::npos; },
                       3000);
}

void OpenBrowser(TerminalSession& s) {
    s.SendKeys("\r");   // Lecture
    ASSERT_TRUE(s.WaitForText("SHAREWARE", 3000)) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(s.WaitForText("Commentaire", 3000)) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(s.WaitForText("Description", 3000)) << s.ScreenText();
}

TEST(BrowserEndToEnd, MarksAreWrittenBackAndFoundAfterARestart) {
    Installed machine(false);
    WriteCatalogue(machine);
    {
        TerminalSession s;
        ASSERT_TRUE(machine.Start(s));
        OpenBrowser(s);
        ASSERT_TRUE(ShowsCurrent(s, 1)) << s.ScreenText();

        s.SendKeys("\x1b[B\x1b[B");   // Down twice
        ASSERT_TRUE(ShowsCurrent(s, 3)) << s.ScreenText();
        s.SendKeys("\n");             // Ctrl+J, code 10: mark, then Down
        ASSERT_TRUE(ShowsCurrent(s, 4)) << s.ScreenText();
        EXPECT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.CellChar(1, 1) == "■"; }, 3000));

        s.Click(18, 22);              // the down arrow
        ASSERT_TRUE(ShowsCurrent(s, 5)) << s.ScreenText();
        s.Click(8, 9, 16);            // Ctrl+click on file 8: cursor there and marked
        ASSERT_TRUE(ShowsCurrent(s, 8)) << s.ScreenText();
        s.Click(18, 22);              // the down arrow
        ASSERT_TRUE(ShowsCurrent(s, 9)) << s.ScreenText();
        s.Click(8, 12);               // a plain click moves without marking
        ASSERT_TRUE(ShowsCurrent(s, 11)) << s.ScreenText();
        ASSERT_TRUE(s.WaitForText("Description 11", 3000));
        e2e::QuitFromBrowser(s);
    }
    const std::string bytes = machine.ReadFile("C/KORVANE/ID_1/ID_1.IDX");
    ASSERT_GT(bytes.size(), 16u + 30 * 40);
    for (int r = 0; r < 40; ++r) EXPECT_EQ(bytes[16 + 30 * r + 1], (r == 2 || r == 7) ? 1 : 0) << "record " << r;
    EXPECT_EQ(static_cast<uint8_t>(bytes[13]), 11);
    EXPECT_EQ(static_cast<uint8_t>(bytes[15]), 11);

    // After a restart the browser opens on file 11 with the marks; Ctrl+Home finds the first.
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s));
    OpenBrowser(s);
    ASSERT_TRUE(ShowsCurrent(s, 11)) << s.ScreenText();
    EXPECT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.CellChar(1, 1) == "■"; }, 3000));
    s.SendKeys("\x1b[1;5H");   // Ctrl+Home: the first marked file
    ASSERT_TRUE(ShowsCurrent(s, 3)) << s.ScreenText();
    s.SendKeys("\x1b[6;5~");   // Ctrl+PgDn: the next
    ASSERT_TRUE(ShowsCurrent(s, 8)) << s.ScreenText();
    e2e::QuitFromBrowser(s);
}

TEST(BrowserEndToEnd, TextSearchMarksWhatItFindsAndNameSearchFollowsTheName) {
    Installed machine(false);
    WriteCatalogue(machine, [](int i) { return std::string(i == 7 || i == 19 || i == 33 ? "Levels for Doom.wad" : ""); });
    {
        TerminalSession s;
        ASSERT_TRUE(machine.Start(s));
        OpenBrowser(s);
        s.SendKeys("\x1br");   // Alt+R
        ASSERT_TRUE(s.WaitForText("RECHERCHE", 3000)) << s.ScreenText();
        s.SendKeys("WAD\r");
        ASSERT_TRUE(ShowsCurrent(s, 33)) << s.ScreenText();   // the last one found
        EXPECT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.CellChar(1, 1) == "■"; }, 3000));
        EXPECT_TRUE(s.WaitForText("Chercher", 3000));

        s.SendKeys("\x1b" "c");   // Alt+C
        s.SendKeys("f002");
        ASSERT_TRUE(ShowsCurrent(s, 20)) << s.ScreenText();
        s.SendKeys("1\r");
        ASSERT_TRUE(ShowsCurrent(s, 21)) << s.ScreenText();
        e2e::QuitFromBrowser(s);
    }
    const std::string bytes = machine.ReadFile("C/KORVANE/ID_1/ID_1.IDX");
    ASSERT_GT(bytes.size(), 16u + 30 * 40);
    for (int r = 0; r < 40; ++r) EXPECT_EQ(bytes[16 + 30 * r + 1], (r == 6 || r == 18 || r == 32) ? 1 : 0) << "record " << r;
    EXPECT_EQ(static_cast<uint8_t>(bytes[13]), 21);
    const std::string dat = machine.ReadFile("C/KORVANE/KORVANE.DAT");
    EXPECT_NE(dat.find("\r\nF0021\r\nWAD\r\n"), std::string::npos);
}

// The wheel as the terminal reports it (SGR mouse, buttons 64 and 65) moves
// the list under the pointer, three files a step, and scrolls the pane over
// a description of 67 lines, as Shift+Down does.
TEST(BrowserEndToEnd, TheWheelMovesTheListAndALongDescriptionScrolls) {
    Installed machine(false);
    std::vector<std::string> lines;
    for (int i = 1; i <= 67; ++i) lines.push_back("Description, ligne " + std::to_string(i));
    WriteCatalogue(machine, nullptr, lines);
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s));
    OpenBrowser(s);
    ASSERT_TRUE(ShowsCurrent(s, 1)) << s.ScreenText();

    s.SendKeys("\x1b[<65;8;10M");   // down over the list
    ASSERT_TRUE(ShowsCurrent(s, 4)) << s.ScreenText();
    s.SendKeys("\x1b[<64;8;10M");
    ASSERT_TRUE(ShowsCurrent(s, 1)) << s.ScreenText();
    ASSERT_TRUE(s.WaitForText("ligne 14", 3000)) << s.ScreenText();

    for (int i = 0; i < 53; ++i) s.SendKeys("\x1b[1;2B");   // Shift+Down
    ASSERT_TRUE(s.WaitForText("ligne 67", 3000)) << s.ScreenText();
    EXPECT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.CellText(4).find("ligne 54") != std::string::npos; },
                            3000))
        << s.ScreenText();
    for (int i = 0; i < 53; ++i) s.SendKeys("\x1b[<64;40;10M");   // up over the pane
    EXPECT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.CellText(4).find("ligne 1 ") != std::string::npos; },
                            3000))
        << s.ScreenText();
    EXPECT_TRUE(ShowsCurrent(s, 1));
    e2e::QuitFromBrowser(s);
}

}  // namespace
