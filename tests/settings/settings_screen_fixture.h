#pragma once
// The machine of the Setup and Options screen tests: drive C: with the four
// tools in C:\KORVANE (the current directory) and C:\TEMP, the default
// settings, the screens' hooks as the program gives them, and a run that
// fails with the screen when the script ends while the screen is still open.
#include <gtest/gtest.h>

#include <string>

#include "dos/exec.h"
#include "external/dos_shell.h"
#include "settings/options_screen.h"
#include "settings/settings.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"

namespace settings_fixture {

class SettingsScreen : public ::testing::Test {
protected:
    testing_support::TempDrives drives{"C"};
    dos::ScriptMachine& script = testing_support::FreshScreen();
    settings::Settings& s = settings::Current();
    const settings::ScreenHooks hooks{.dosShell = external::RunDosShell,
                                      .checkSetup = [] { external::CheckSetup(); }};

    void SetUp() override {
        s = settings::Defaults('C');
        drives.MakeDir('C', "TEMP");
        for (const char* tool : {"XCOPY.EXE", "ARJ.EXE", "LHA.EXE", "PKUNZIP.EXE"})
            drives.MakeFile('C', std::string("KORVANE/") + tool, "tool");
        EXPECT_EQ(dos::ChangeDirectory("C:\\KORVANE"), dos::kOk);
        settings::TakeAsStored();
    }
    void TearDown() override { dos::SetChildRecorder({}); }

    template <class Screen>
    void Run(Screen screen) {
        try {
            screen(hooks);
        } catch (const dos::ScriptEnded&) {
            std::string rows;
            for (int row = 1; row <= 25; ++row) rows += testing_support::RowText(row) + "\n";
            ADD_FAILURE() << "the screen was still open when the script ended:\n" << rows;
        }
    }
};

}  // namespace settings_fixture
