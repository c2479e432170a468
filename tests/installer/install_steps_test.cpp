// The installer's steps without a screen: the PATH test and the PATH line,
// the copy of the package, the rewrite of AUTOEXEC.BAT.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos/files.h"
#include "installer/install_steps.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using installer::CopyFiles;
using installer::ExtendPathLine;
using installer::PathContains;
using testing_support::TempDrives;

// Each test puts files on temporary drives through `TempDrives`, calls one installer step with DOS
// paths, then reads the result back through host paths, so the outcome is judged outside the DOS
// layer. Files are read in binary, which keeps line ends part of the comparison. The copy tests
// share a fixture whose `Copy()` gives no value on success and otherwise the name of the file that
// stopped it. They also lean on the order of `kPackageFiles`, which decides what is already on C:
// when a copy stops.
std::string Slurp(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whole elements between semicolons are compared, so `C:\KORVANE2` and `C:\KORVANE\BIN` do not
// count as `C:\KORVANE`. An empty PATH, or the empty element after a final semicolon, matches
// nothing.
TEST(PathContains, ComparesEachElementWithoutTrailingBackslashes) {
    struct Case { const char* target; const char* path; bool contains; };
    const Case cases[] = {
        {"C:\\KORVANE", "C:\\DOS;C:\\KORVANE", true},
        {"C:\\KORVANE", "C:\\KORVANE\\;C:\\DOS", true},
        {"C:\\KORVANE", "C:\\DOS;C:\\KORVANE\\\\", true},
        {"c:\\korvane", "C:\\KORVANE", true},           // the target is folded, the PATH as it stands
        {"C:\\KORVANE", "C:\\DOS", false},
        {"C:\\KORVANE", "C:\\KORVANE2;C:\\KORVANE\\BIN", false},
        {"C:\\KORVANE", "", false},
        {"C:\\KORVANE", "C:\\DOS;", false},
        {"D:\\KORVANE", "C:\\KORVANE", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PathContains(c.target, c.path), c.contains) << c.target << " in " << c.path;
}

// A line is extended only if it is PATH, a space and the current PATH, case ignored; others come
// back unchanged. A final semicolon stays last: `C:\DOS;` becomes `C:\DOS;C:\KORVANE;`.
TEST(ExtendPathLine, OnlyThePathCommandOfTheCurrentPathGetsTheTarget) {
    struct Case { const char* line; const char* path; const char* out; };
    const Case cases[] = {
        {"PATH C:\\DOS", "C:\\DOS", "PATH C:\\DOS;C:\\KORVANE"},
        {"path c:\\dos", "C:\\DOS", "path c:\\dos;C:\\KORVANE"},
        {"PATH C:\\DOS;", "C:\\DOS;", "PATH C:\\DOS;C:\\KORVANE;"},
        {"PATH=C:\\DOS", "C:\\DOS", "PATH=C:\\DOS"},
        {"SET PATH=C:\\DOS", "C:\\DOS", "SET PATH=C:\\DOS"},
        {"PATH C:\\WINDOWS", "C:\\DOS", "PATH C:\\WINDOWS"},
        {"@ECHO OFF", "C:\\DOS", "@ECHO OFF"},
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtendPathLine(c.line, c.path, "C:\\KORVANE"), c.out) << c.line;
}

TEST(RewriteAutoexec, KeepsTheOldFileAsBakAndEveryOtherLine) {
    TempDrives drives("C");
    // The REM line holds the same PATH text and must stay as it is. The last line has no line end
    // here but gains CR LF in the rewritten file.
    const std::string old = "@ECHO OFF\r\nREM PATH C:\\DOS\r\nPATH C:\\DOS\r\nSET TEMP=C:\\TEMP\r\nLH MOUSE.COM";
    drives.MakeFile('C', "AUTOEXEC.BAT", old);
    drives.MakeFile('C', "AUTOEXEC.BAK", "an older backup");
    EXPECT_EQ(installer::FindAutoexec("C:\\DOS", 'C'), "C:\\AUTOEXEC.BAT");
    ASSERT_TRUE(installer::RewriteAutoexec("C:\\AUTOEXEC.BAT", "C:\\DOS", "C:\\KORVANE"));
    EXPECT_EQ(Slurp(drives.Host('C', "AUTOEXEC.BAK")), old);
    EXPECT_EQ(Slurp(drives.Host('C', "AUTOEXEC.BAT")),
              "@ECHO OFF\r\nREM PATH C:\\DOS\r\nPATH C:\\DOS;C:\\KORVANE\r\nSET TEMP=C:\\TEMP\r\nLH MOUSE.COM\r\n");
}

// Each step adds a file that outranks those already there, so the earlier ones can stay and prove
// the order of the search.
TEST(FindAutoexec, CurrentDirectoryThenPathThenTheTargetsRoot) {
    TempDrives drives("AC");
    EXPECT_EQ(installer::FindAutoexec("C:\\DOS", 'C'), "");
    drives.MakeFile('C', "AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    EXPECT_EQ(installer::FindAutoexec("", 'C'), "C:\\AUTOEXEC.BAT");
    drives.MakeFile('C', "DOS/AUTOEXEC.BAT", "");
    // `C:\NONE` is passed over, and the backslash ending `C:\DOS\` is not doubled in the result.
    EXPECT_EQ(installer::FindAutoexec("C:\\NONE;C:\\DOS\\", 'C'), "C:\\DOS\\AUTOEXEC.BAT");
    drives.MakeFile('A', "AUTOEXEC.BAT", "");
    EXPECT_EQ(installer::FindAutoexec("C:\\DOS", 'C'), "A:\\AUTOEXEC.BAT");
}

// A distribution disk in A:\ and an empty C:.
class CopyFilesTest : public ::testing::Test {
protected:
    TempDrives drives{"AC"};
    // Names in the order the copy reports them. Nothing clears the list, so a second `Copy()` in
    // one test adds to it.
    std::vector<std::string> shown;

    // Each file's contents carry its own name, so a mix-up between two files would show. The
    // target directory is made here because these tests call the copy alone.
    void SetUp() override {
        for (std::string_view name : installer::kPackageFiles) drives.MakeFile('A', name, "contents of " + std::string(name));
        drives.MakeDir('C', "KORVANE");
    }
    // The result is empty when all files were copied, else the name of the first that failed.
    std::optional<std::string> Copy() {
        return CopyFiles("C:\\KORVANE", installer::kPackageFiles, [&](std::string_view n) { shown.emplace_back(n); });
    }
    std::string Copied(std::string_view name) { return drives.Host('C', "KORVANE/" + std::string(name)); }
};

TEST_F(CopyFilesTest, CopiesInBlocksKeepingAttributesDatesAndExecutables) {
    // Three full blocks and 123 bytes more, so the copy must also handle a short last block.
    std::string big(3 * installer::kCopyBlock + 123, '\0');
    // As 7 and 256 share no factor, the pattern runs through all 256 byte values, including 0, CR,
    // LF and 26, the DOS end-of-file mark.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    drives.MakeFile('A', "KORV.DIC", big);
    // Set after the file is written, since writing would renew the date. At 400 days old, a copy
    // dated today cannot pass for it.
    fs::last_write_time(drives.Host('A', "KORV.DIC"), fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    fs::permissions(drives.Host('A', "KORVANE.EXE"), fs::perms::owner_exec, fs::perm_options::add);
    ASSERT_EQ(dos::SetAttributes("A:\\KORVLEX.EXE", dos::kAttrArchive | dos::kAttrReadOnly), dos::kOk);

    EXPECT_EQ(Copy(), std::nullopt);
    EXPECT_EQ(shown, std::vector<std::string>(installer::kPackageFiles.begin(), installer::kPackageFiles.end()));
    EXPECT_EQ(Slurp(Copied("KORV.DIC")), big);
    EXPECT_EQ(Slurp(Copied("KORVCLUB.BAT")), "contents of KORVCLUB.BAT");
    dos::DirSearch from, to;
    ASSERT_EQ(from.First("A:\\KORV.DIC", dos::kAttrAny), dos::kOk);
    ASSERT_EQ(to.First("C:\\KORVANE\\KORV.DIC", dos::kAttrAny), dos::kOk);
    EXPECT_EQ(to.Found().date, from.Found().date);
    EXPECT_EQ(to.Found().time, from.Found().time);
    uint8_t attr = 0;
    ASSERT_EQ(dos::GetAttributes("C:\\KORVANE\\KORVLEX.EXE", attr), dos::kOk);
    EXPECT_TRUE(attr & dos::kAttrReadOnly);
    EXPECT_NE(fs::status(Copied("KORVANE.EXE")).permissions() & fs::perms::owner_exec, fs::perms::none);

    // An upgrade replaces the read-only copy of the first installation.
    drives.MakeFile('A', "KORVLEX.EXE", "version 2");
    EXPECT_EQ(Copy(), std::nullopt);
    EXPECT_EQ(Slurp(Copied("KORVLEX.EXE")), "version 2");
}

TEST_F(CopyFilesTest, AMissingFileStopsTheCopyThere) {
    fs::remove(drives.Host('A', "KORVREAD.COM"));
    EXPECT_EQ(Copy(), "KORVREAD.COM");
    // KORVREAD.COM has index 5: files 0 to 4 are copied, and it and those after it are not.
    for (size_t i = 0; i < installer::kPackageFiles.size(); ++i)
        EXPECT_EQ(fs::exists(Copied(installer::kPackageFiles[i])), i < 5) << installer::kPackageFiles[i];
}

TEST_F(CopyFilesTest, AFullDiskLeavesNoCopyCutShort) {
    drives.MakeFile('A', "KORVANE.HLP", std::string(5 * installer::kCopyBlock, 'h'));
    // The kernel cuts writes past the file size limit short, as a full disk does.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error the copy
    // can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Two blocks fit, the third is cut after 100 bytes. Only the soft limit is lowered, so it can
    // be raised again without privileges.
    small.rlim_cur = 2 * installer::kCopyBlock + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is restored, because the limit holds for
    // every file this process writes.
    std::optional<std::string> failed = Copy();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // In package order KORVANE.EXE comes before the help file and stays, the partial help file is
    // removed, and KORV.DIC is not reached.
    EXPECT_EQ(failed, "KORVANE.HLP");
    EXPECT_TRUE(fs::exists(Copied("KORVANE.EXE")));
    EXPECT_FALSE(fs::exists(Copied("KORVANE.HLP")));
    EXPECT_FALSE(fs::exists(Copied("KORV.DIC")));
}

TEST_F(CopyFilesTest, AReadOnlyTargetFailsAtTheFirstFile) {
    // `Copy()` works by DOS paths, so it reaches these drives and not the fixture's. KORVANE is
    // still prepared on C:, so the failure comes from writing the first file, not from a missing
    // directory.
    TempDrives readOnly("AC", {}, "C");
    for (std::string_view name : installer::kPackageFiles) readOnly.MakeFile('A', name, "x");
    readOnly.MakeDir('C', "KORVANE");
    EXPECT_EQ(Copy(), "KORVANE.EXE");
    EXPECT_FALSE(readOnly.Exists('C', "KORVANE/KORVANE.EXE"));
}

}  // namespace
