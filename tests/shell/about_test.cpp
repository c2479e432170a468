/*
 * Drives the quit question and the about window with scripted keys and clicks over a drawn
 * desktop. Most checks copy the video memory before a window opens and compare it after the window
 * closes, which shows that the background was put back. When the script runs out while a window
 * still waits, ScriptEnded is thrown and leaves the window on the screen to be examined. Start is
 * called between cases, so that each has its own screen and script.
 */
#include "shell/about.h"

#include <gtest/gtest.h>

#include "dos/script.h"
#include "dos/video.h"
#include "settings/settings.h"
#include "shell/desktop.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/window.h"

using testing_support::Char;
using testing_support::FindOnRow;
using testing_support::RowText;

namespace {

class AboutTest : public testing_support::ScreenTest {
protected:
    void Prepare() override {
        settings::Current() = settings::Settings{};
        shell::DrawDesktop();
        tui::WriteAt(6, 24, 0x3F, " Lecture ");
    }

    static bool AboutShown() {
        // Searches all 25 rows, so the answer does not depend on where the window stands.
        for (int row = 1; row <= 25; ++row)
            if (FindOnRow(row, "KORVANE   version 1.4")) return true;
        return false;
    }
};

TEST_F(AboutTest, QuitWithoutConfirmationAsksNothing) {
    settings::Current().confirmQuit = false;
    const auto before = dos::Video().memory;
    script->Key(tui::key::Esc);
    // Had a question been asked, the queued Esc would have answered it with no.
    EXPECT_TRUE(shell::AskQuit(20));
    EXPECT_EQ(dos::Video().memory, before);
    EXPECT_TRUE(script->beeps.empty());
    EXPECT_FALSE(script->Done());   // the key was not even looked at
}

TEST_F(AboutTest, QuitConfirmationAtTheGivenColumn) {
    // The script is empty, so the question waits for input and the exception leaves it on the
    // screen. The column passed in is that of the box's corner; the text begins two columns
    // further right.
    EXPECT_THROW(shell::AskQuit(20), dos::ScriptEnded);
    EXPECT_EQ(Char(20, 8), 0xFE);
    EXPECT_EQ(FindOnRow(10, "Vous quitter le programme. Confirmez."), 22);

    struct Case { const char* what; void (*script)(dos::ScriptMachine&); bool quits; };
    const Case cases[] = {
        {"Enter", [](dos::ScriptMachine& s) { s.Key(tui::key::Enter); }, true},
        {"Esc", [](dos::ScriptMachine& s) { s.Key(tui::key::Esc); }, false},
        {"Valide", [](dos::ScriptMachine& s) { s.Click(49, 13); }, true},
        {"Annule", [](dos::ScriptMachine& s) { s.Click(25, 13); }, false},
    };
    for (const auto& c : cases) {
        Start();
        // Taken after Start, which changes the screen, and before the question is drawn.
        const auto before = dos::Video().memory;
        c.script(*script);
        // Starts as the opposite of what is expected, so the comparison can hold only through the
        // value AskQuit returns.
        bool quits = !c.quits;
        ASSERT_NO_THROW(quits = shell::AskQuit(20)) << c.what;
        EXPECT_EQ(quits, c.quits) << c.what;
        EXPECT_EQ(dos::Video().memory, before) << c.what;
    }
}

TEST_F(AboutTest, AboutWindowRestoresTheMenu) {
    struct Case { const char* what; void (*script)(dos::ScriptMachine&); };
    const Case cases[] = {
        {"a key", [](dos::ScriptMachine& s) { s.Key('x'); }},
        {"right click anywhere", [](dos::ScriptMachine& s) { s.Click(3, 24, tui::kRightButton); }},
        {"close box", [](dos::ScriptMachine& s) { s.Click(14, 4); }},
    };
    for (const auto& c : cases) {
        Start();
        // The window switches the help topic to 0 while it is open, so a value other than 0 is
        // needed to see it restored.
        tui::Help().topic = 1;
        const auto before = dos::Video().memory;
        c.script(*script);
        ASSERT_NO_THROW(shell::ShowAbout(true)) << c.what;
        EXPECT_EQ(dos::Video().memory, before) << c.what;
        EXPECT_EQ(tui::WindowDepth(), 0) << c.what;
        EXPECT_EQ(tui::Help().topic, 1) << c.what;
    }
}

TEST_F(AboutTest, AboutWindowWaitsAndLeavesTheKeyUnread) {
    tui::Help().topic = 1;
    script->Click(40, 10);   // a left click inside does not close it
    EXPECT_THROW(shell::ShowAbout(true), dos::ScriptEnded);
    EXPECT_TRUE(AboutShown());
    EXPECT_EQ(tui::Help().topic, 0);

    Start();
    script->Key('x');
    shell::ShowAbout(true);
    // The key that closes the window is left in the queue for whoever reads next.
    ASSERT_TRUE(tui::KeyWaiting());
    EXPECT_EQ(tui::ReadKeyCode(), 'x');
}

TEST_F(AboutTest, AtExitTheWindowStays) {
    tui::SuspendMouse();   // the exit no longer uses the mouse: only a key ends the wait
    script->Click(3, 24, tui::kRightButton);
    // The same right click closes the window in the earlier test; with the mouse suspended it goes
    // unnoticed and the script runs out.
    EXPECT_THROW(shell::ShowAbout(false), dos::ScriptEnded);
    // The exception cut ShowAbout short, so the toolkit is reset before the next start.
    tui::ResetToolkit();

    Start();
    tui::SuspendMouse();
    script->Key(tui::key::Enter);
    shell::ShowAbout(false);
    // With false the window is still shown after the return, where true puts the old screen back.
    EXPECT_TRUE(AboutShown());
}

}  // namespace
