#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

#include "base/run_state.h"
#include "dos/codepage.h"
#include "dos/files.h"
#include "dos/script.h"
#include "dos/video.h"
#include "settings/settings.h"
#include "shell/program.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/dos_services.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/state.h"
#include "tui/window.h"

using namespace dos::literals;

namespace {

using testing_support::FindOnRow;
using testing_support::TempDrives;

TEST(StartupPieces, ProgramDirectoryAndTheInstallationCheck) {
    struct Case { std::string_view path, dir; char drive; bool installed; } cases[] = {
        {"C:\\KORVANE\\KORVANE.EXE", "C:\\KORVANE", 'C', true},
        {"C:\\KORVANE\\\\KORVANE.EXE", "C:\\KORVANE", 'C', true},
        {"C:\\KORVANE\\KORVANE.EXE", "C:\\KORVANE", 'D', false},   // the current drive counts
        {"D:\\KORVANE\\KORVANE.EXE", "D:\\KORVANE", 'D', true},
        {"C:\\UTIL\\KORVANE\\KORVANE.EXE", "C:\\UTIL\\KORVANE", 'C', false},
        {"C:\\KORVANE.EXE", "C:", 'C', false},
        {"c:\\korvane\\KORVANE.EXE", "c:\\korvane", 'C', false},   // compared exactly
        {"", "", 'C', false},                                       // outside every drive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::ProgramDirOf(c.path), c.dir) << c.path;
        EXPECT_EQ(shell::IsInstallDir(shell::ProgramDirOf(c.path), c.drive), c.installed) << c.path << " on " << c.drive;
    }
}

TEST(StartupPieces, CommandLineOfFiveItems) {
    using Args = std::vector<std::string>;
    EXPECT_FALSE(shell::ParseCommandLine(Args{}));
    EXPECT_FALSE(shell::ParseCommandLine(Args{"a", "b", "c", "4"}));
    EXPECT_FALSE(shell::ParseCommandLine(Args{"a", "b", "c", "4", "5", "6"}));
    auto c = shell::ParseCommandLine(Args{std::string("Jeux été"_cp), "d:\\jeux", "d:\\jeux\\files.bbs", "300", "x"});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->title, "JEUX ETE");
    EXPECT_EQ(c->directory, "D:\\JEUX");
    EXPECT_EQ(c->listFile, "D:\\JEUX\\FILES.BBS");
    EXPECT_EQ(c->marginColumn, 44);
    EXPECT_EQ(c->marginRow, 0);
}

// The program's own tree: C:\KORVANE with the default tools, D: a disk to catalogue.
class Startup : public ::testing::Test {
protected:
    TempDrives drives{"CD"};
    dos::ScriptMachine* script = nullptr;
    const std::string program = "C:\\KORVANE\\KORVANE.EXE";

    void SetUp() override {
        script = &dos::UseScript();
        tui::ResetToolkit();
        for (const char* tool : {"XCOPY.EXE", "ARJ.EXE", "LHA.EXE", "PKUNZIP.EXE"})
            drives.MakeFile('C', std::string("KORVANE/") + tool, "tool");
        drives.MakeFile('C', "KORVANE/KORVANE.EXE", "");
        drives.MakeDir('C', "WORK");
        EXPECT_EQ(dos::ChangeDirectory("C:\\WORK"), dos::kOk);
    }
    void TearDown() override {
        // A run cut short by the end of its script leaves its hooks in place.
        tui::RemoveHelpKey();
        tui::RestoreBreakHandlers();
        tui::ResetToolkit();
    }
    // Keys enough to close whatever the exit path shows.
    void LeaveKeys() {
        for (int i = 0; i < 4; ++i) script->Key(tui::key::Esc).Idle(2).Key(tui::key::Enter).Idle(2);
    }
    static std::string Read(std::string_view path) {
        std::string text;
        EXPECT_EQ(dos::ReadWholeFile(path, text), dos::kOk);
        return text;
    }
};

TEST_F(Startup, RefusesToRunOutsideTheInstallationDirectory) {
    EXPECT_EQ(dos::SetCurrentDrive('D'), dos::kOk);
    EXPECT_THROW(shell::RunSession(program, {}), dos::ScriptEnded);
    EXPECT_GT(FindOnRow(10, std::string("Ce programme doit être installé. Utilisez INSTALLE"_cp)), 0);
    EXPECT_FALSE(shell::Installed());
}

TEST_F(Startup, RefusalExitsCleanlyWithoutTouchingTheSettings) {
    drives.MakeFile('C', "KORVANE/KORVANE.DAT", "V 1.4\r\n");
    EXPECT_EQ(dos::SetCurrentDrive('D'), dos::kOk);
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    LeaveKeys();

    EXPECT_EQ(shell::RunSession(program, {}), 0);
    EXPECT_EQ(Read("C:\\KORVANE\\KORVANE.DAT"), "V 1.4\r\n");
    EXPECT_EQ(dos::CurrentDrive(), 'D');
    EXPECT_FALSE(tui::HelpKeyInstalled());
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(dos::Video().cursorRow, 23);
    EXPECT_TRUE(dos::CursorVisible(dos::Video()));
}

TEST_F(Startup, InstalledOpensTheMainMenu) {
    EXPECT_THROW(shell::RunSession(program, {}), dos::ScriptEnded);
    EXPECT_TRUE(shell::Installed());
    EXPECT_EQ(base::ProgramDir(), "C:\\KORVANE");
    EXPECT_EQ(base::StartDir(), "C:\\WORK");
    EXPECT_EQ(shell::CatalogueFile(), "C:\\KORVANE\\KORVANE.IDX");
    EXPECT_EQ(shell::SettingsFile(), "C:\\KORVANE\\KORVANE.DAT");
    EXPECT_EQ(shell::MainDictionaryFile(), "C:\\KORVANE\\KORV.DIC");
    EXPECT_EQ(shell::PersonalDictionaryFile(), "C:\\KORVANE\\PERSO.DIC");
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\KORVANE");
    EXPECT_GT(FindOnRow(24, "Lecture"), 0);
    EXPECT_GT(FindOnRow(24, "Quitter"), 0);
    EXPECT_TRUE(tui::HelpKeyInstalled());
    EXPECT_TRUE(drives.Exists('C', "TEMP")) << "the destination directory is made at start";
}

TEST_F(Startup, LeavingWithoutAChangeDoesNotRewriteTheSettings) {
    const std::string older = "V 1.3\r\nsomething else\r\n";
    drives.MakeFile('C', "KORVANE/KORVANE.DAT", older);
    LeaveKeys();
    EXPECT_EQ(shell::RunSession(program, {}), 0);
    EXPECT_EQ(Read("C:\\KORVANE\\KORVANE.DAT"), older);
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\WORK") << "back where it started";
    EXPECT_FALSE(tui::HelpKeyInstalled());
    EXPECT_GT(FindOnRow(6, "version"), 0) << "the about window stays on the screen";
}

// Whoever changed the record (here as the browser's Ins does), the exit saves it.
TEST_F(Startup, TheExitSavesChangedSettings) {
    EXPECT_THROW(shell::RunSession(program, {}), dos::ScriptEnded);
    settings::Current().flagCopiedTitles = false;
    LeaveKeys();
    EXPECT_THROW(shell::ExitProgram(), shell::ProgramEnd);
    EXPECT_EQ(Read("C:\\KORVANE\\KORVANE.DAT"), settings::FormatSettings(settings::Current()));
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\WORK");
}

TEST_F(Startup, StartedAtARootReturnsToThatRoot) {
    EXPECT_EQ(dos::ChangeDirectory("C:\\"), dos::kOk);
    LeaveKeys();
    EXPECT_EQ(shell::RunSession(program, {}), 0);
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\");
}

TEST_F(Startup, ChangeDirOnExitEndsInTheDestination) {
    settings::Settings s = settings::Defaults('C');
    s.changeDirOnExit = true;
    s.destinationDir = "D:\\OUT";
    s.confirmQuit = false;
    drives.MakeFile('C', "KORVANE/KORVANE.DAT", settings::FormatSettings(s));
    LeaveKeys();
    EXPECT_EQ(shell::RunSession(program, {}), 0);
    EXPECT_EQ(dos::CurrentDrive(), 'D');
    EXPECT_EQ(dos::CurrentDirectory(), "D:\\OUT");
}

TEST_F(Startup, CommandLineMarginsAreKeptEvenWhenTheChecksFail) {
    EXPECT_THROW(shell::RunSession(program, {"TITRE", "D:\\NONE", "D:\\NONE\\FILES.BBS", "12", "3"}),
                 dos::ScriptEnded);
    EXPECT_EQ(settings::Current().importMarginColumn, 12);
    EXPECT_EQ(settings::Current().importMarginRow, 3);
    EXPECT_GT(FindOnRow(24, "Lecture"), 0) << "the main menu opens all the same";
}

TEST_F(Startup, BadSetupSkipsTheCommandLine) {
    drives.MakeFile('C', "KORVANE/KORVANE.DAT", [] {
        settings::Settings s = settings::Defaults('C');
        s.copierPath = "C:\\NONE\\XCOPY.EXE";
        return settings::FormatSettings(s);
    }());
    script->Key(tui::key::Esc);
    EXPECT_THROW(shell::RunSession(program, {"TITRE", "D:\\", "C:\\KORVANE\\ARJ.EXE", "12", "3"}), dos::ScriptEnded);
    EXPECT_EQ(settings::Current().importMarginColumn, 80);
    EXPECT_GT(FindOnRow(24, "Lecture"), 0);
}

}  // namespace
