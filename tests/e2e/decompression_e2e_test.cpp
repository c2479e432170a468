// Unpacking and copying in a real terminal, with the real tool adapters: three
// archives of the sample CD marked and unpacked into C:\TEMP in strict mode,
// their flags kept after a restart, then one archive copied.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo_machine.h"
#include "steps.h"
#include "vterm_screen.h"

namespace fs = std::filesystem;
using e2e::Demo;
using e2e::Shows;
using e2e::TerminalSession;
using e2e::VirtualTerminal;

namespace {

const std::string kDown = "\x1b[B";

// The operation mark in front of the list line of a file.
bool Flagged(TerminalSession& s, int row) {
    return s.WaitUntil([&](const VirtualTerminal& t) { return t.CellChar(2, row) == "√"; }, 5000);
}

// The demo's first start (the disk utilities catalogued from their files list),
// then the browser on that directory.
void OpenUtilities(const Demo& demo, TerminalSession& s, bool firstStart) {
    std::vector<std::string> args;
    if (firstStart) args = {"SHAREWARE_CD_1", "D:\\UTILS\\DISK", "D:\\UTILS\\DISK\\FILES.BBS", "34", "3"};
    ASSERT_TRUE(demo.Start(s, args));
    if (firstStart) {
        ASSERT_TRUE(Shows(s, "APPUYEZ SUR RETURN")) << s.ScreenText();
        s.SendKeys("\r");
    }
    ASSERT_TRUE(Shows(s, "Quitter")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "SHAREWARE_CD_1")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "UTILS\\DISK")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "DSKTIDY.ZIP")) << s.ScreenText();
}

// Return on the prompt each tool leaves, until the browser is back.
void Continue(TerminalSession& s, int runs) {
    for (int i = 0; i < runs; ++i) {
        ASSERT_TRUE(Shows(s, "APPUYEZ SUR RETURN")) << s.ScreenText();
        const std::string prompted = s.ScreenText();
        s.SendKeys("\r");
        // A key typed while the next tool runs would be taken as a wish to
        // stop: the next Return waits until this one was taken, which the
        // screen shows by moving on (the prompt cleared, or a quick next tool
        // already done and prompting again).
        ASSERT_TRUE(s.WaitUntil([&](const VirtualTerminal& t) { return t.ScreenText() != prompted; })) << s.ScreenText();
    }
    ASSERT_TRUE(Shows(s, "Chercher")) << s.ScreenText();
}

TEST(DecompressionEndToEnd, MarkedArchivesUnpackedThenOneCopied) {
    Demo demo;
    ASSERT_TRUE(demo.ok);
    {
        TerminalSession s;
        OpenUtilities(demo, s, true);
        s.SendKeys("\n\n\n");   // code 10 three times: DSKTIDY, FASTFMT, SECTORED marked
        ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.CellText(21).find("UNERASE") != std::string::npos; }))
            << s.ScreenText();
        s.SendKeys("\x1b" "d");   // Alt+D
        ASSERT_TRUE(Shows(s, "DECOMPRESSION")) << s.ScreenText();
        ASSERT_TRUE(Shows(s, "C:\\TEMP\\?")) << s.ScreenText();
        s.SendKeys("\r");
        Continue(s, 3);
        for (int row : {2, 3, 4}) EXPECT_TRUE(Flagged(s, row)) << s.ScreenText();
        EXPECT_FALSE(Flagged(s, 5));
        e2e::QuitFromBrowser(s, true);   // the flags are written as the browser closes
    }
    for (const char* file : {"DSKTIDY/FILE_ID.DIZ", "FASTFMT/FASTFMT.EXE", "SECTORED/FILE_ID.DIZ"})
        EXPECT_TRUE(fs::exists(demo.Host(std::string("C/TEMP/") + file))) << file;

    // After a restart the flags are there; with the marks cleared, C[o]pier takes the current file alone.
    TerminalSession s;
    OpenUtilities(demo, s, false);
    for (int row : {2, 3, 4}) EXPECT_TRUE(Flagged(s, row)) << s.ScreenText();
    s.SendKeys("\x1b[3~");   // Del: clear the marks, once confirmed
    ASSERT_TRUE(Shows(s, "Confirmez")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.CellChar(1, 1) != "■"; })) << s.ScreenText();
    s.SendKeys("\x1bo");    // Alt+O
    ASSERT_TRUE(Shows(s, "COPIE")) << s.ScreenText();
    ASSERT_TRUE(Shows(s, "C:\\TEMP\\UNERASE")) << s.ScreenText();
    s.SendKeys("\r");
    Continue(s, 1);
    EXPECT_TRUE(Flagged(s, 5)) << s.ScreenText();
    e2e::QuitFromBrowser(s, true);
    EXPECT_TRUE(fs::exists(demo.Host("C/TEMP/UNERASE/UNERASE.ZIP")));
}

}  // namespace
