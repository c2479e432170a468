#include <gtest/gtest.h>

#include <csignal>

#include "base/run_state.h"
#include "dos/codepage.h"
#include "dos/console.h"
#include "dos/environment.h"
#include "dos/exec.h"
#include "dos/files.h"
#include "dos/script.h"
#include "dos/video.h"
#include "external/dos_shell.h"
#include "shell/program.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/dos_services.h"
#include "tui/input.h"
#include "tui/state.h"
#include "tui/window.h"

using namespace dos::literals;

namespace {

using testing_support::Attr;
using testing_support::FindOnRow;
using testing_support::RowText;
using testing_support::TempDrives;

// The program installed in C:\KORVANE, started from C:\WORK, waiting in its main menu.
class DosShell : public ::testing::Test {
protected:
    TempDrives drives;
    dos::ScriptMachine* script = nullptr;
    std::array<uint8_t, dos::kVideoBytes> menuScreen{};

    // What the shell saw when it was started.
    struct Seen {
        int calls = 0;
        dos::ChildCall call;
        std::string row1, row2;
        uint8_t row1Attr = 0;
        bool helpKey = true;
        bool breaksIgnored = false;
    } seen;

    void SetUp() override {
        for (const char* tool : {"XCOPY.EXE", "ARJ.EXE", "LHA.EXE", "PKUNZIP.EXE"})
            drives.MakeFile('C', std::string("KORVANE/") + tool, "tool");
        drives.MakeDir('C', "WORK");
        drives.MakeDir('C', "UTIL");
        drives.MakeFile('C', "AUTOEXEC.BAT", "@ECHO OFF\r\nSET COMSPEC=C:\\DOS\\COMMAND.COM\r\n");
        EXPECT_EQ(dos::ChangeDirectory("C:\\WORK"), dos::kOk);
        script = &dos::UseScript();
        tui::ResetToolkit();
        EXPECT_THROW(shell::RunSession("C:\\KORVANE\\KORVANE.EXE", {}), dos::ScriptEnded);
        ASSERT_TRUE(shell::Installed());
        menuScreen = dos::Video().memory;
    }
    void TearDown() override {
        dos::SetChildRecorder(nullptr);
        tui::RemoveHelpKey();
        tui::RestoreBreakHandlers();
        tui::ResetToolkit();
    }
    void RecordShell(int code, std::string endDirectory) {
        dos::SetChildRecorder([this, code, endDirectory](dos::ChildCall& call) {
            ++seen.calls;
            seen.call = call;
            seen.row1 = RowText(1);
            seen.row2 = RowText(2);
            seen.row1Attr = Attr(1, 1);
            seen.helpKey = tui::HelpKeyInstalled();
            struct sigaction now {};
            sigaction(SIGINT, nullptr, &now);
            seen.breaksIgnored = now.sa_handler == SIG_IGN;
            call.endDirectory = endDirectory;
            return code;
        });
    }
};

TEST_F(DosShell, RunsComspecAndComesBackAsItWas) {
    RecordShell(0, "C:\\UTIL");
    const dos::ConsoleState console = dos::Console();
    external::RunDosShell();

    ASSERT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.call.shell);
    EXPECT_EQ(seen.call.program, "C:\\DOS\\COMMAND.COM");
    EXPECT_EQ(seen.call.directory, "C:\\WORK") << "the shell starts where the program was started";
    EXPECT_EQ(seen.row1.find("Tapez EXIT pour retourner à KORVANE"_cp), 0u);
    EXPECT_EQ(seen.row2.find("Libération mémoire. Occupation 5Ko !"_cp), 0u);
    EXPECT_EQ(seen.row1Attr & 0x0F, 12);
    EXPECT_FALSE(seen.helpKey);
    EXPECT_TRUE(seen.breaksIgnored);

    EXPECT_EQ(dos::Video().memory, menuScreen);
    EXPECT_EQ(dos::Console().left, console.left);
    EXPECT_EQ(dos::Console().bottom, console.bottom);
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\KORVANE");
    EXPECT_EQ(base::StartDir(), "C:\\UTIL");
    EXPECT_TRUE(tui::HelpKeyInstalled());
    EXPECT_FALSE(dos::CursorVisible(dos::Video()));

    // Leaving the program now ends where the user left the prompt.
    for (int i = 0; i < 4; ++i) script->Key(tui::key::Esc).Idle(2).Key(tui::key::Enter).Idle(2);
    EXPECT_THROW(shell::ExitProgram(), shell::ProgramEnd);
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\UTIL");
}

TEST_F(DosShell, WithoutComspecTellsAndWaitsForAKey) {
    drives.MakeFile('C', "AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    dos::LoadEnvironment();
    ASSERT_EQ(dos::GetEnv("COMSPEC"), "");
    RecordShell(0, "");
    EXPECT_THROW(external::RunDosShell(), dos::ScriptEnded);
    EXPECT_EQ(seen.calls, 0);
    EXPECT_EQ(FindOnRow(1, std::string("Tapez EXIT pour retourner à KORVANE"_cp)), 1);
    EXPECT_EQ(FindOnRow(4, std::string("Accés DOS impossible !"_cp)), 1);
}

TEST_F(DosShell, AShellThatCannotStartTellsAndAKeyGoesBack) {
    drives.MakeFile('C', "AUTOEXEC.BAT", "SET COMSPEC=C:\\DOS\\NONE.COM\r\n");
    dos::LoadEnvironment();
    script->Key(' ');
    external::RunDosShell();   // the real child service: nothing to start
    EXPECT_EQ(dos::Video().memory, menuScreen);
    EXPECT_EQ(base::StartDir(), "C:\\WORK");
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\KORVANE");
}

}  // namespace
