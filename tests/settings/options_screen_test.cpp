/*
 * Checks the option list first as plain data and then as a live screen. The plain tests call
 * OptionLines for the text of each line and SetNumber for typed digits. The screen tests queue
 * keys in the fixture's script, run OptionsScreen and read the result from the current settings,
 * which the fixture reaches through s. Keys have to be queued before the run, because the screen
 * consumes them as it goes.
 */
#include "settings/options_screen.h"

#include <gtest/gtest.h>

#include "dos/codepage.h"
#include "dos/environment.h"
#include "dos/exec.h"
#include "settings_screen_fixture.h"
#include "support/screen_text.h"
#include "tui/input.h"

using namespace dos::literals;

namespace {

using testing_support::FindOnRow;
namespace key = tui::key;

TEST(OptionLines, ShowTheValues) {
    settings::Settings s = settings::Defaults('C');
    s.scrollDelay = 0;
    s.beepTone = 1500;
    s.confirmQuit = false;
    const auto lines = settings::OptionLines(s);
    EXPECT_EQ(lines[0], "012 Accés temporaire DOS :  OUI"_cp);
    EXPECT_EQ(lines[1], "000@" + std::string(29, '\xC4'));
    EXPECT_EQ(lines[10], "012 Quitte avec confirme :  NON");
    EXPECT_EQ(lines[12], "012 Vitesse défilement   :    0"_cp);
    // The tone is shown in tens, so 1500 appears as 150.
    EXPECT_EQ(lines[13], "012 Tonalité des Beeps   :  150"_cp);
}

TEST(OptionLines, NumbersTyped) {
    struct Case {
        int line;
        std::string_view typed;
        uint16_t delay, tone;
    };
    const Case cases[] = {
        {14, " 90", 0, 900}, {14, "ab", 0, 1500}, {13, " 50", 50, 1500}, {13, "", 0, 1500}, {13, "  0", 0, 1500},
    };
    for (const Case& c : cases) {
        settings::Settings s;
        s.scrollDelay = 0;
        s.beepTone = 1500;
        settings::SetNumber(s, c.line, c.typed);
        EXPECT_EQ(s.scrollDelay, c.delay) << c.typed;
        EXPECT_EQ(s.beepTone, c.tone) << c.typed;
    }
}

class OptionsScreen : public settings_fixture::SettingsScreen {
protected:
    // The name hides the fixture's template Run, so the call has to be qualified.
    void Run() { SettingsScreen::Run(settings::OptionsScreen); }
};

TEST_F(OptionsScreen, DownSkipsTheSeparatorToEditTheDelay) {
    s.optionsLine = 11;
    script.Extended(key::Down).Key(key::Enter).Keys("50").Key(key::Enter).Key(key::Esc);
    Run();
    EXPECT_EQ(s.scrollDelay, 50);
    EXPECT_EQ(s.optionsLine, 13);
    EXPECT_TRUE(settings::Modified());
}

TEST_F(OptionsScreen, EnterSwitchesAndTheListStaysOpen) {
    s.optionsLine = 11;
    script.Key(key::Enter).Idle(40);
    // Called directly, because Run would report the ending of the script as a failure.
    EXPECT_THROW(settings::OptionsScreen(hooks), dos::ScriptEnded);
    EXPECT_FALSE(s.confirmQuit);
    EXPECT_GT(FindOnRow(15, "Quitte avec confirme :  NON"), 0);
}

TEST_F(OptionsScreen, UpSkipsTheSeparatorToTheDosPrompt) {
    s.optionsLine = 3;
    int shells = 0;
    dos::SetChildRecorder([&](dos::ChildCall& call) {
        shells += call.shell;
        return 0;
    });
    drives.MakeFile('C', "AUTOEXEC.BAT", "SET COMSPEC=C:\\COMMAND.COM\r\n");
    for (const char* tool : {"XCOPY.EXE", "ARJ.EXE", "LHA.EXE", "PKUNZIP.EXE"}) drives.MakeFile('C', tool, "tool");
    dos::LoadEnvironment();
    script.Extended(key::Up).Key(key::Enter).Key(key::Esc);
    Run();
    EXPECT_EQ(shells, 1);
    EXPECT_EQ(s.optionsLine, 1);
}

}  // namespace
