#include "dos/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "dos/drives.h"
#include "support/temp_drives.h"

namespace {

TEST(DosEnvironment, AutoexecLinesSetTheVariables) {
    auto env = dos::ParseAutoexec(
        "@ECHO OFF\r\n"
        "REM PATH C:\\WRONG\r\n"
        "rem set X=1\r\n"
        "PATH C:\\DOS;C:\\WINDOWS\r\n"
        "path=%PATH%;c:\\korvane\r\n"
        "SET TEMP=C:\\TEMP\r\n"
        "set Blaster = A220 I5\r\n"
        "SET GONE=x\r\n"
        "SET GONE=\r\n"
        "@SET PROMPT=$P$G 100%%\r\n"
        "PATHX=nothing\r\n"
        "PATH\r\n"
        ":: a comment\r\n"
        "LH C:\\DOS\\MOUSE.COM\r\n");
    EXPECT_EQ(env, (dos::Environment{{"PATH", "C:\\DOS;C:\\WINDOWS;C:\\KORVANE"},
                                     {"TEMP", "C:\\TEMP"},
                                     {"BLASTER", "A220 I5"},
                                     {"PROMPT", "$P$G 100%"}}));
    EXPECT_EQ(dos::ParseAutoexec("PATH C:\\DOS\nPATH ;\n"), dos::Environment{});
}

TEST(DosEnvironment, AHugeAutoexecIsReadNoFurtherThanASizeNoRealOneReaches) {
    testing_support::TempDrives drives;
    drives.MakeFile('C', "AUTOEXEC.BAT", "SET A=1\r\n" + std::string(5u << 20, ' ') + "\r\nSET B=2\r\n");
    dos::LoadEnvironment();
    EXPECT_EQ(dos::GetEnv("A"), "1");
    EXPECT_EQ(dos::GetEnv("B"), "");
}

TEST(DosEnvironment, ReadFromCAutoexecWithTheHostShellAsDefaultComspec) {
    testing_support::TempDrives drives;
    drives.MakeFile('C', "AUTOEXEC.BAT", "PATH C:\\DOS\r\nSET COMSPEC=C:\\COMMAND.COM\r\n");
    dos::LoadEnvironment();
    EXPECT_EQ(dos::GetEnv("path"), "C:\\DOS");
    EXPECT_EQ(dos::GetEnv("COMSPEC"), "C:\\COMMAND.COM");
    EXPECT_EQ(dos::GetEnv("NONE"), "");

    drives.MakeFile('C', "AUTOEXEC.BAT", "PATH C:\\KORVANE\r\n");
    const char* oldShell = std::getenv("SHELL");
    std::string saved = oldShell ? oldShell : "";
    setenv("SHELL", "/bin/bash", 1);
    dos::LoadEnvironment();
    EXPECT_EQ(dos::GetEnv("PATH"), "C:\\KORVANE");
    EXPECT_EQ(dos::GetEnv("COMSPEC"), "");    // no drive holds the shell

    dos::LoadMachineFile("C: " + drives.Host('C') + "\nZ: /\n");
    dos::LoadEnvironment();
    if (std::filesystem::exists("/bin/bash")) {
        EXPECT_EQ(dos::GetEnv("COMSPEC"), "Z:\\BIN\\BASH");
    }
    if (oldShell) setenv("SHELL", saved.c_str(), 1);
    else unsetenv("SHELL");
}

}  // namespace
