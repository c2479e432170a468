/*
 * Runs the demo program TERM_DEMO on a pseudo-terminal and checks what a user would see: colours,
 * keys, mouse, bell, small windows and the way the terminal is left at the end. StartDemo launches
 * it and waits for its first frame; the tests then send bytes or signals and wait for the demo's
 * own "Key:", "Mouse:" and "Mode:" lines, which show what reached it. Cells are counted from 1
 * here and from 0 in the demo, so its row 7 is row 8 in the checks. ExpectRestored belongs after
 * WaitForExit, when the output has been read to its end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <csignal>
#include <string>
#include <vector>

#include "vterm_screen.h"

using e2e::TerminalSession;
using e2e::VirtualTerminal;

namespace {

// Leaving the alternate screen, switching off the three mouse modes and showing the cursor. They
// are looked for in the raw output because VirtualTerminal keeps no state for the mouse modes.
const char* const kRestore[] = {"\x1b[?1049l", "\x1b[?1000l", "\x1b[?1002l", "\x1b[?1006l", "\x1b[?25h"};

// The search goes on one byte after each hit, so overlapping matches would count separately; for
// the one-byte "\a" this makes no difference.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The demo started and its first frame on the screen.
void StartDemo(TerminalSession& s, const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {}) {
    ASSERT_TRUE(s.Start(TERM_DEMO, args, env));
    ASSERT_TRUE(s.WaitForText("KORVANE ÉCRAN")) << s.ScreenText();
    // The frame may come in several reads: its last row too.
    ASSERT_TRUE(s.WaitForText("Mode: ")) << s.ScreenText();
}

// Looks at the end state from three sides: the bytes sent, the line modes of the tty, and what the
// emulator made of the bytes.
void ExpectRestored(TerminalSession& s) {
    std::string out = s.Output();
    // seq + 1 leaves out the escape byte, so that a failure prints readable text such as "[?25h"
    // and does not act on the tester's own terminal.
    for (const char* seq : kRestore) EXPECT_NE(out.find(seq), std::string::npos) << "missing " << seq + 1;
    EXPECT_TRUE(s.TtyCooked());
    s.Inspect([](const VirtualTerminal& t) {
        EXPECT_FALSE(t.AltScreen());
        EXPECT_TRUE(t.CursorVisible());
    });
}

// DOS numbers its colours with blue as the lowest bit, the terminal palette with red. So attribute
// 1Fh, background 1, is index 4 here; 4Eh, yellow 14 on red 4, is 11 on 1; 15 and 0 stay as they
// are.
TEST(TerminalEndToEnd, ColoursGlyphsAndCursor) {
    TerminalSession s;
    StartDemo(s);
    // The cursor is placed at the end of the frame.
    EXPECT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.CursorCol() == 11 && t.CursorRow() == 11; }));
    s.Inspect([](const VirtualTerminal& t) {
        EXPECT_TRUE(t.AltScreen());
        EXPECT_EQ(t.CellFg(1, 1), 15);   // 1Fh: bright white on blue
        EXPECT_EQ(t.CellBg(1, 1), 4);
        EXPECT_EQ(t.CellChar(1, 2), "╔");
        EXPECT_EQ(t.CellFg(1, 2), 11);   // 4Eh: yellow on red
        EXPECT_EQ(t.CellBg(1, 2), 1);
        EXPECT_EQ(t.CellBg(1, 3), 9);    // bright backgrounds: CFh, 8Fh, F0h
        EXPECT_EQ(t.CellBg(2, 3), 8);
        EXPECT_EQ(t.CellBg(3, 3), 15);
        EXPECT_EQ(t.CellFg(3, 3), 0);
        EXPECT_TRUE(t.CursorVisible());
        EXPECT_EQ(t.CursorCol(), 11);
        EXPECT_EQ(t.CursorRow(), 11);
    });
    EXPECT_NE(s.CellText(8).find("Mode: 3"), std::string::npos);
    // Cell (4,4) holds the demo's "W" in 0Fh. Comparing the RGB values shows that the same
    // foreground comes out alike whatever the background.
    EXPECT_EQ(s.CellFgRgb(1, 1), s.CellFgRgb(4, 4));   // both bright white
}

TEST(TerminalEndToEnd, MonochromeWhenColoursAreRefused) {
    // Start drops an inherited NO_COLOR and sets its own TERM, so each round differs from the
    // normal start by this one entry only.
    for (const auto& how : std::vector<std::vector<std::string>>{{"NO_COLOR=1"}, {"TERM=vt100"}}) {
        TerminalSession s;
        StartDemo(s, {}, how);
        EXPECT_NE(s.CellText(8).find("Mode: 7"), std::string::npos) << how[0];
        s.Inspect([](const VirtualTerminal& t) {
            EXPECT_EQ(t.CellFg(1, 1), 15);   // 1Fh: bright, on black
            EXPECT_EQ(t.CellBg(1, 1), 0);
            EXPECT_EQ(t.CellFg(1, 4), 0);    // 70h inverse, 7Fh inverse bright
            EXPECT_EQ(t.CellBg(1, 4), 7);
            EXPECT_EQ(t.CellBg(2, 4), 15);
            EXPECT_TRUE(t.CellUnderline(3, 4));   // 01h
            EXPECT_FALSE(t.CellUnderline(4, 4));
        });
    }
}

TEST(TerminalEndToEnd, KeysReachTheProgramAsBiosKeys) {
    // `shown` is the demo's line: character, scan code, shift flags. Ctrl+Left gives no character,
    // scan code 115 and flag 4 for Ctrl; "é" arrives as two UTF-8 bytes and becomes the single
    // CP437 code 130.
    struct KeyCase {
        const char *bytes, *shown;
    };
    const KeyCase cases[] = {
        {"\x1b[A", "Key: 0 72 0"},     {"\x1b[1;5D", "Key: 0 115 4"}, {"é", "Key: 130 0 0"},
        {"\x1bOP", "Key: 0 59 0"},     {"\x03", "Key: 3 46 4"},       {"\x1bx", "Key: 0 45 0"},
        {"\x1b[Z", "Key: 0 15 2"},     {"\x7f", "Key: 8 14 0"},       {"\r", "Key: 13 28 0"},
    };
    TerminalSession s;
    StartDemo(s);
    for (const auto& c : cases) {
        s.SendKeys(c.bytes);
        EXPECT_TRUE(s.WaitForText(c.shown, 2000)) << c.shown << "\n" << s.ScreenText();
        // A neutral key after each case replaces the "Key:" line and proves that the sequence
        // before it was consumed whole, with no byte left to spoil the next case.
        s.SendKeys("q");
        ASSERT_TRUE(s.WaitForText("Key: 113 16 0", 2000));
    }
    s.SendKeys("\x1b");   // alone, after the delay: Esc ends the demo
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitCode(), 0);
}

TEST(TerminalEndToEnd, MouseClicksAndDrags) {
    TerminalSession s;
    StartDemo(s);
    // The demo prints x / 8 + 1 and y / 8 + 1 from its pixel position, so the cell sent here must
    // come back unchanged.
    s.MouseDown(5, 7);
    EXPECT_TRUE(s.WaitForText("Mouse: 1 5 7 presses 1"));
    s.Inspect([](const VirtualTerminal& t) {   // the pointer: 07h shown inverted
        EXPECT_EQ(t.CellBg(5, 7), 7);
    });
    // Motion with the button held moves the position but is no new press, so the count stays at 1.
    s.MouseDrag(9, 8);
    EXPECT_TRUE(s.WaitForText("Mouse: 1 9 8 presses 1"));
    s.MouseUp(9, 8);
    EXPECT_TRUE(s.WaitForText("Mouse: 0 9 8 presses 1"));
    // Press and release in one read: the program still sees the press.
    s.Click(20, 3, 2, 0);
    EXPECT_TRUE(s.WaitForText("Mouse: 0 20 3 presses 2")) << s.ScreenText();
    // A press at column 200, row 90 lies outside the 80 x 25 screen and must be brought back to
    // its last cell.
    s.SendKeys("\x1b[<0;200;90M");
    EXPECT_TRUE(s.WaitForText("Mouse: 1 80 25 presses 3"));
    // No release was sent for that press: the report of a motion without buttons is enough to
    // bring the state back to 0.
    s.MouseMove(2, 2);
    EXPECT_TRUE(s.WaitForText("Mouse: 0 2 2 presses 3"));
}

TEST(TerminalEndToEnd, NormalExitKeepsTheLastFrameOnTheMainScreen) {
    TerminalSession s;
    StartDemo(s);
    s.SendKeys("\x1b");
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitCode(), 0);
    ExpectRestored(s);
    // ExpectRestored has just shown that the alternate screen is left, so the text found now
    // stands on the main screen.
    std::string screen = s.ScreenText();
    EXPECT_NE(screen.find("KORVANE ÉCRAN"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Au revoir"), std::string::npos) << screen;
}

TEST(TerminalEndToEnd, RestoredWhenEndedBySignalOrExit) {
    // Either `key` makes the demo end itself, or, when it is null, `signo` is sent from outside.
    // Reap reports a death by signal as 128 plus its number, so SIGTERM, 15, is expected as 143.
    struct Ending {
        const char* name;
        const char* key;
        int signo;
        int exitCode;
    };
    const Ending endings[] = {
        {"SIGTERM", nullptr, SIGTERM, 128 + SIGTERM},
        {"SIGHUP", nullptr, SIGHUP, 128 + SIGHUP},
        {"SIGUSR1", nullptr, SIGUSR1, 128 + SIGUSR1},
        {"SIGUSR2", nullptr, SIGUSR2, 128 + SIGUSR2},
        {"SIGALRM", nullptr, SIGALRM, 128 + SIGALRM},
        {"SIGVTALRM", nullptr, SIGVTALRM, 128 + SIGVTALRM},
        {"SIGPROF", nullptr, SIGPROF, 128 + SIGPROF},
        {"SIGXCPU", nullptr, SIGXCPU, 128 + SIGXCPU},
        {"SIGSYS", nullptr, SIGSYS, 128 + SIGSYS},
        {"SIGPIPE", nullptr, SIGPIPE, 128 + SIGPIPE},
        {"SIGXFSZ", nullptr, SIGXFSZ, 128 + SIGXFSZ},
        {"SIGTRAP", nullptr, SIGTRAP, 128 + SIGTRAP},
        {"SIGIO", nullptr, SIGIO, 128 + SIGIO},
        {"real-time", nullptr, SIGRTMIN + 1, 128 + SIGRTMIN + 1},
        {"abort", "a", 0, 128 + SIGABRT},
        {"exit without StopTerminal", "x", 0, 3},
    };
    // Each ending gets a session of its own, as the demo is gone afterwards.
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        TerminalSession s;
        StartDemo(s);
        if (e.key) s.SendKeys(e.key);
        else s.Signal(e.signo);
        ASSERT_TRUE(s.WaitForExit());
        EXPECT_EQ(s.ExitCode(), e.exitCode);
        ExpectRestored(s);
    }
}

TEST(TerminalEndToEnd, InterruptAndQuitSignalsDoNothing) {
    TerminalSession s;
    StartDemo(s);
    // Sent straight to the process, not typed as Ctrl keys. By default the first two would end it
    // and SIGTSTP would stop it, and "z" would then get no answer.
    s.Signal(SIGINT);
    s.Signal(SIGQUIT);
    s.Signal(SIGTSTP);
    s.SendKeys("z");
    EXPECT_TRUE(s.WaitForText("Key: 122 44 0"));
    // -1 means that the program has not ended.
    EXPECT_EQ(s.ExitCode(), -1);
}

TEST(TerminalEndToEnd, SmallTerminalShowsANoticeUntilLargeEnough) {
    TerminalSession s;
    StartDemo(s);
    // The new size reaches the program through the pseudo-terminal, and the emulator changes with
    // it.
    s.Resize(60, 20);
    EXPECT_TRUE(s.WaitForText("Agrandissez le terminal à 80 x 25"));
    s.Resize(100, 30);
    EXPECT_TRUE(s.WaitForText("KORVANE ÉCRAN"));
    EXPECT_EQ(s.ScreenText().find("Agrandissez"), std::string::npos);
}

// Keys and clicks behind the notice would act on a screen nobody sees.
TEST(TerminalEndToEnd, KeysAndClicksBehindTheSmallNoticeAreDroppedWithOneBeep) {
    using namespace std::chrono_literals;
    TerminalSession s;
    StartDemo(s);
    // Leaves a known "Key:" line: if a key got through behind the notice, another line would stand
    // there after the enlargement.
    s.SendKeys("z");
    ASSERT_TRUE(s.WaitForText("Key: 122 44 0"));
    s.Resize(60, 20);
    ASSERT_TRUE(s.WaitForText("Agrandissez le terminal à 80 x 25"));
    s.SendKeys("\x1b[B" "a" "\x1b[<0;10;5M\x1b[<0;10;5m");   // a Down, the demo's abort, a click
    // Waits up to a second for the first bell, then 200 ms more, so that a second one would have
    // time to show up in the count.
    for (int i = 0; i < 100 && Count(s.Output(), "\a") == 0; ++i) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(200ms);
    s.Resize(80, 25);
    EXPECT_TRUE(s.WaitForText("Key: 122 44 0"));
    // Still running, so the "a" did not reach the demo's abort.
    EXPECT_EQ(s.ExitCode(), -1);
    EXPECT_EQ(s.ScreenText().find("presses 1"), std::string::npos);
    EXPECT_EQ(Count(s.Output(), "\a"), 1u);
    // Only the input behind the notice is lost; the next key works again.
    s.SendKeys("y");
    EXPECT_TRUE(s.WaitForText("Key: 121 21 0"));
}

TEST(TerminalEndToEnd, BellIsRateLimited) {
    TerminalSession s;
    StartDemo(s);
    // Three requests for a sound in one go may give one bell only. The "q" is read after them, so
    // its line shows that the demo has been through all three.
    s.SendKeys("bbb");
    ASSERT_TRUE(s.WaitForText("Key: 98 48 0"));
    s.SendKeys("q");
    ASSERT_TRUE(s.WaitForText("Key: 113 16 0"));
    EXPECT_EQ(Count(s.Output(), "\a"), 1u);

    TerminalSession quiet;
    StartDemo(quiet, {"--no-bell"});
    quiet.SendKeys("b");
    ASSERT_TRUE(quiet.WaitForText("Key: 98 48 0"));
    EXPECT_EQ(Count(quiet.Output(), "\a"), 0u);
}

TEST(TerminalEndToEnd, ShellGetsTheTerminalAndItComesBackRedrawn) {
    TerminalSession s;
    StartDemo(s);
    // On "r" the demo gives up the terminal for 600 ms and takes it back; the checks up to the
    // next AltScreen wait must fit into that time.
    s.SendKeys("r");
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return !t.AltScreen(); }));
    // The line modes follow the screen's last bytes, a moment later.
    bool cooked = false;
    // At most 50 steps of 5 ms, well inside the 600 ms of the hand-over.
    for (int i = 0; i < 50 && !(cooked = s.TtyCooked()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(cooked);
    ASSERT_TRUE(s.WaitUntil([](const VirtualTerminal& t) { return t.AltScreen(); }));
    // The demo does not write these texts again after taking the terminal back, so they must be
    // redrawn from the cells it had before.
    EXPECT_TRUE(s.WaitForText("KORVANE ÉCRAN"));
    EXPECT_TRUE(s.WaitForText("Key: 114 19 0"));
    EXPECT_FALSE(s.TtyCooked());
}

}  // namespace
