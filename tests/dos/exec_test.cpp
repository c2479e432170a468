#include "dos/exec.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dos/codepage.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/keyboard.h"
#include "dos/script.h"
#include "dos/terminal/signals.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"

using namespace dos::literals;

namespace {

using testing_support::TempDrives;

std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A tool on C: that the tests run: a shell script, executable.
void MakeTool(const TempDrives& drives, std::string_view below, std::string_view body, bool executable = true) {
    drives.MakeFile('C', below, "#!/bin/sh\n" + std::string(body));
    chmod(drives.Host('C', below).c_str(), executable ? 0755 : 0644);
}

TEST(DosExec, CommandTailArgumentsNamingDrivesBecomeHostPaths) {
    TempDrives drives("CD");
    drives.MakeFile('C', "Data/File.txt");
    drives.MakeDir('D', "out");
    EXPECT_EQ(dos::ChangeDirectory("C:\\DATA"), dos::kOk);
    std::string c = std::filesystem::canonical(drives.Host('C')).string();
    std::string d = std::filesystem::canonical(drives.Host('D')).string();
    auto args = dos::ChildArguments(
        "  -e -o\tC:\\DATA\\FILE.TXT D:\\OUT\\ D:\\OUT\\NEW\\ D:\\NO\\SUCH\\X C:\\DATA\\*.ZIP "
        "FILE_ID.DIZ ..\\DATA\\file.txt /S Q:\\X $(x);y|z");
    EXPECT_EQ(args, (std::vector<std::string>{"-e", "-o", c + "/Data/File.txt", d + "/out/", d + "/out/NEW/",
                                              "D:\\NO\\SUCH\\X", c + "/Data/*.ZIP", "FILE_ID.DIZ",
                                              c + "/Data/File.txt", "/S", "Q:\\X", "$(x);y|z"}));
}

TEST(DosExec, NoShellSeesTheNameOrTheTail) {
    TempDrives drives;
    MakeTool(drives, "Tools/args.bat", "pwd > where.txt\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > argv.txt\n");
    drives.MakeDir('C', "work");
    EXPECT_EQ(dos::ChangeDirectory("C:\\WORK"), dos::kOk);
    dos::UseScript();
    const char* tail = ";touch PWNED1 $(touch PWNED2) `touch PWNED3` a|touch PWNED4 x&&touch PWNED5 >PWNED6";
    EXPECT_EQ(dos::RunChild("C:\\TOOLS\\ARGS.BAT", tail), 0);
    EXPECT_EQ(ReadHost(drives.Host('C', "work/argv.txt")),
              "[;touch]\n[PWNED1]\n[$(touch]\n[PWNED2)]\n[`touch]\n[PWNED3`]\n[a|touch]\n[PWNED4]\n"
              "[x&&touch]\n[PWNED5]\n[>PWNED6]\n");
    EXPECT_EQ(ReadHost(drives.Host('C', "work/where.txt")),
              std::filesystem::canonical(drives.Host('C', "work")).string() + "\n");
    EXPECT_EQ(dos::RunChild("C:\\TOOLS\\ARGS.BAT;touch PWNED7", ""), dos::kChildNotFound);
    EXPECT_EQ(dos::RunChild("C:\\TOOLS\\$(touch PWNED8)", ""), dos::kChildNotFound);
    for (const auto& e : std::filesystem::recursive_directory_iterator(drives.Host('C')))
        EXPECT_FALSE(e.path().filename().string().starts_with("PWNED")) << e.path();
    EXPECT_FALSE(std::filesystem::exists("PWNED1"));
}

TEST(DosExec, ExitCodesAndProgramsThatCannotRun) {
    TempDrives drives;
    MakeTool(drives, "three.bat", "exit 3\n");
    MakeTool(drives, "killed.bat", "kill -9 $$\n");
    MakeTool(drives, "plain.bat", "exit 0\n", false);
    drives.MakeFile('C', "text.exe", "MZ not a host program");
    chmod(drives.Host('C', "text.exe").c_str(), 0755);
    dos::UseScript();
    EXPECT_EQ(dos::RunChild("C:\\THREE.BAT", ""), 3);
    EXPECT_NE(dos::RunChild("C:\\KILLED.BAT", ""), 0);
    EXPECT_EQ(dos::RunChild("C:\\PLAIN.BAT", ""), dos::kChildNotFound);
    EXPECT_EQ(dos::RunChild("C:\\TEXT.EXE", ""), dos::kChildNotFound);
    EXPECT_EQ(dos::RunChild("C:\\MISSING.EXE", ""), dos::kChildNotFound);
    EXPECT_EQ(dos::RunChild("C:\\", ""), dos::kChildNotFound);
}

TEST(DosExec, OutputReachesTheConsoleAndKeysWaitMeanwhile) {
    TempDrives drives;
    MakeTool(drives, "unzip.bat",
             "printf 'Extraction de DOOM.ZIP\\n'\nprintf 'D\\303\\251j\\303\\240 fait\\tok\\n' >&2\n"
             "printf 'abc\\bX\\n'\nsleep 0.3\nprintf 'fin'\n");
    auto& script = dos::UseScript();
    script.Keys("yz", 0);
    EXPECT_EQ(dos::RunChild("C:\\UNZIP.BAT", ""), 0);
    using testing_support::RowText;
    EXPECT_EQ(RowText(1, 1, 22), "Extraction de DOOM.ZIP");
    EXPECT_EQ(RowText(2, 1, 11), std::string("Déjà fait"_cp) + "  ");
    EXPECT_EQ(RowText(2, 12, 18), "     ok");              // the tab reaches column 17
    EXPECT_EQ(RowText(3, 1, 3), "abX");
    EXPECT_EQ(RowText(4, 1, 3), "fin");
    EXPECT_TRUE(script.Done());                           // the keys were taken in while the tool ran
    ASSERT_TRUE(dos::KeyPressed());
    EXPECT_EQ(dos::ReadKey(), 'y');
    EXPECT_EQ(dos::ReadKey(), 'z');
}

TEST(DosExec, SplitUtf8SequencesAreDecodedWhole) {
    dos::Utf8Stream s;
    EXPECT_EQ(s.Feed("D\xc3"), "D");
    EXPECT_EQ(s.Feed("\xa9j\xe2\x94"), "\x82j");
    EXPECT_EQ(s.Feed("\x80!"), "\xc4!");                  // the box-drawing line
    EXPECT_EQ(s.Feed("\xff"), "?");
}

TEST(DosExec, TheRecorderTakesTheCallsInTests) {
    TempDrives drives;
    std::vector<dos::ChildCall> calls;
    dos::SetChildRecorder([&](dos::ChildCall& call) {
        calls.push_back(call);
        call.endDirectory = "C:\\UTIL";
        return 7;
    });
    EXPECT_EQ(dos::RunChild("C:\\DOS\\PKUNZIP.EXE", "-o A.ZIP"), 7);
    std::string end;
    EXPECT_EQ(dos::RunShell("C:\\COMMAND.COM", end), 7);
    dos::SetChildRecorder({});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].program, "C:\\DOS\\PKUNZIP.EXE");
    EXPECT_EQ(calls[0].tail, "-o A.ZIP");
    EXPECT_EQ(calls[0].directory, "C:\\");
    EXPECT_TRUE(calls[1].shell);
    EXPECT_EQ(end, "C:\\UTIL");
}

// The shell runs on the real terminal; here, in a process of its own without
// one, it reads its commands from a pipe.
// The child removes its own copy of the tree, which no destructor removes after _exit.
void RunShellReading(const std::string& machine, const std::string& shellHost, const std::string& commands,
                     const std::string& tree) {
    setsid();
    int fds[2];
    if (pipe(fds) != 0) _exit(90);
    if (write(fds[1], commands.data(), commands.size()) < 0) _exit(91);
    close(fds[1]);
    dup2(fds[0], 0);
    dos::LoadMachineFile(machine);
    std::string end;
    int code = dos::RunShell(dos::DosPathOfHost(shellHost), end);
    fprintf(stderr, "\nRESULT code=%d dir=%s\n", code, end.c_str());
    std::error_code ec;
    std::filesystem::remove_all(tree, ec);
    _exit(0);
}

TEST(DosExecDeathTest, TheShellTellsWhereTheUserEnded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDrives drives;
    drives.MakeDir('C', "Util/Long Name");
    std::string target = std::filesystem::canonical(drives.Host('C', "Util/Long Name")).string();
    for (std::string shell : {"/bin/bash", "/bin/sh"}) {
        if (!std::filesystem::exists(shell)) continue;
        std::string machine = "C: " + drives.Host('C') + "\nY: " + std::filesystem::path(shell).parent_path().string();
        std::string tree = std::filesystem::path(drives.Host('C', "..")).lexically_normal().string();
        EXPECT_EXIT(RunShellReading(machine, shell, "cd '" + target + "'\nexit 4\n", tree), testing::ExitedWithCode(0),
                    "RESULT code=4 dir=C:.UTIL.LONGNA~1\n")
            << shell;
    }
}

}  // namespace

namespace {

// Gone, or a zombie left to whoever reaps the orphans.
bool Ended(pid_t pid) {
    for (int tries = 0; tries < 200; ++tries) {
        std::string stat = ReadHost("/proc/" + std::to_string(pid) + "/stat");
        size_t close = stat.rfind(')');
        if (close == std::string::npos || stat.compare(close, 4, ") Z ") == 0) return true;
        usleep(10'000);
    }
    return false;
}

TEST(DosExec, AChildIsEndedWhenTheCallerUnwinds) {
    testing_support::TempDrives drives;
    MakeTool(drives, "slow.bat", "sleep 30 &\necho $! > started.txt\necho $$ > pid.txt\nexec sleep 30\n");
    auto& script = dos::UseScript();
    script.graceAfterEnd = 50;
    EXPECT_THROW((void)dos::RunChild("C:\\SLOW.BAT", ""), dos::ScriptEnded);
    pid_t pid = std::stoi(ReadHost(drives.Host('C', "pid.txt")));
    EXPECT_NE(kill(pid, 0), 0);   // killed and reaped
    EXPECT_TRUE(Ended(std::stoi(ReadHost(drives.Host('C', "started.txt")))));   // and what it started
}

TEST(DosExec, AGrandchildThatKeepsWritingDoesNotHoldTheCaller) {
    testing_support::TempDrives drives;
    MakeTool(drives, "spawner.bat", "timeout 10 yes &\nsleep 0.3\n");
    auto& script = dos::UseScript();
    script.graceAfterEnd = 1'000'000;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dos::RunChild("C:\\SPAWNER.BAT", ""), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// The pids a tool wrote, one a line, once it wrote "ready" after them.
std::vector<pid_t> ToolPids(const TempDrives& drives) {
    for (int tries = 0; tries < 500 && !std::filesystem::exists(drives.Host('C', "ready")); ++tries) usleep(10'000);
    std::vector<pid_t> pids;
    std::istringstream in(ReadHost(drives.Host('C', "pids.txt")));
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    return pids;
}

// A tool that never ends, and one that shrugs off SIGTERM and leaves
// children behind it that do the same: Esc and a confirmed stop end them all.
TEST(DosExec, AConfirmedStopEndsTheToolAndAllItStarted) {
    struct Case {
        const char* name;
        const char* body;
        size_t pids;
    } cases[] = {
        {"sleeps for ever", "echo $$ > pids.txt\ntouch ready\nexec sleep 100000\n", 1},
        {"ignores TERM and forks",
         "trap '' TERM\nsleep 100000 &\necho $! > pids.txt\n(sleep 100000; true) &\necho $! >> pids.txt\n"
         "echo $$ >> pids.txt\ntouch ready\nwhile :; do sleep 1; done\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDrives drives;
        MakeTool(drives, "hang.bat", c.body);
        auto& script = dos::UseScript();
        script.Idle(20).Key(27).Idle(20).Key('x');
        std::vector<pid_t> pids;
        int asked = 0;
        auto askStop = [&] {
            ++asked;
            pids = ToolPids(drives);
            return dos::ReadBiosKey().ch == 27;
        };
        EXPECT_EQ(dos::RunChild("C:\\HANG.BAT", "", askStop), dos::kChildStopped);
        EXPECT_EQ(asked, 1);
        ASSERT_EQ(pids.size(), c.pids);
        for (pid_t pid : pids) EXPECT_TRUE(Ended(pid)) << pid;
    }
}

TEST(DosExec, WhatAToolLeftRunningEndsWithIt) {
    TempDrives drives;
    MakeTool(drives, "daemon.bat", "sleep 100000 &\necho $! > pids.txt\ntouch ready\n");
    dos::UseScript();
    EXPECT_EQ(dos::RunChild("C:\\DAEMON.BAT", ""), 0);
    std::vector<pid_t> pids = ToolPids(drives);
    ASSERT_EQ(pids.size(), 1u);
    EXPECT_TRUE(Ended(pids[0]));
}

// The program ending during a run, by its exit or by a signal that ends it,
// takes the tool's group with it.
TEST(DosExecDeathTest, TheExitAndEndingSignalsEndARunningTool) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "exit");
        TempDrives drives;
        MakeTool(drives, "hang.bat", "sleep 100000 &\necho $! > pids.txt\necho $$ >> pids.txt\ntouch ready\nwait\n");
        auto run = [&] {
            if (bySignal) dos::term::InstallSignalHandlers(-1, termios{}, "");
            dos::UseScript().Idle(5).Key(27);
            (void)dos::RunChild("C:\\HANG.BAT", "", [&] {
                ToolPids(drives);
                if (bySignal) raise(SIGTERM);
                std::exit(7);
                return false;
            });
        };
        if (bySignal) EXPECT_EXIT(run(), testing::KilledBySignal(SIGTERM), "");
        else EXPECT_EXIT(run(), testing::ExitedWithCode(7), "");
        std::vector<pid_t> pids = ToolPids(drives);
        ASSERT_EQ(pids.size(), 2u);
        for (pid_t pid : pids) EXPECT_TRUE(Ended(pid)) << pid;
    }
}

}  // namespace
