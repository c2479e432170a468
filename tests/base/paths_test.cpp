/*
 * Checks the path, directory, volume label and printer helpers of base against DOS drives that
 * TempDrives sets up for each test that needs them. Files and directories are made through the
 * fixture with forward slashes, while the calls under test get DOS paths with backslashes. Results
 * are checked both by return value and by looking at the drives afterwards, so a call that reports
 * success without doing the work also fails.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dos/drives.h"
#include "dos/printer.h"
#include "support/temp_drives.h"

namespace {

using testing_support::TempDrives;

TEST(Paths, StripTrailingBackslash) {
    // Every trailing backslash goes, not just one, and a lone backslash leaves an empty string.
    struct Case { std::string_view in, out; } cases[] = {
        {"C:\\", "C:"}, {"C:\\KORVANE\\\\", "C:\\KORVANE"}, {"", ""}, {"\\", ""}, {"C:\\A", "C:\\A"},
    };
    for (const auto& c : cases) EXPECT_EQ(base::StripTrailingBackslash(c.in), c.out) << c.in;
    // Results are cut to 79 characters.
    EXPECT_EQ(base::StripTrailingBackslash(std::string(100, 'A')).size(), 79u);
}

TEST(Paths, CurrentDriveAndDirectory) {
    TempDrives drives("CD");
    drives.MakeDir('D', "GAMES/DOOM");
    EXPECT_EQ(base::CurrentDrive(), 'C');
    EXPECT_EQ(base::CurrentDir(), "C:");
    // ASSERT stops the test here, because the checks that follow depend on D: being current.
    ASSERT_EQ(dos::SetCurrentDrive('D'), dos::kOk);
    ASSERT_EQ(dos::ChangeDirectory("D:\\GAMES\\DOOM"), dos::kOk);
    EXPECT_EQ(base::CurrentDrive(), 'D');
    EXPECT_EQ(base::CurrentDir(), "D:\\GAMES\\DOOM");

    // D: keeps GAMES\DOOM as its own current directory after this change, which is what gives the
    // next ChangeDir its meaning.
    EXPECT_TRUE(base::ChangeDir("C:\\"));
    EXPECT_EQ(base::CurrentDir(), "C:");
    EXPECT_TRUE(base::ChangeDir("D:"));   // a stripped root is the root, not D:'s current directory
    EXPECT_EQ(base::CurrentDir(), "D:");
    // A failed change must leave both drive and directory as they were.
    EXPECT_FALSE(base::ChangeDir("C:\\NOWHERE"));
    EXPECT_EQ(base::CurrentDir(), "D:");
}

TEST(Paths, ExistenceTests) {
    TempDrives drives("CD");
    drives.MakeFile('C', "TOOLS/ARJ.EXE", "x");
    drives.MakeDir('C', "TOOLS/EMPTY");
    // No path is both: a directory is not a file, nor the reverse. Letter case does not matter,
    // and a missing drive gives false for both.
    struct Case { std::string_view path; bool dir, file; } cases[] = {
        {"C:\\TOOLS", true, false},
        {"C:\\TOOLS\\EMPTY", true, false},
        {"C:\\TOOLS\\ARJ.EXE", false, true},
        {"c:\\tools\\arj.exe", false, true},
        {"C:\\TOOLS\\NONE.EXE", false, false},
        {"C:\\NOWHERE", false, false},
        {"C:", true, false},    // a root that holds something
        {"D:", false, false},   // an empty root finds nothing
        {"Q:\\X", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::DirectoryExists(c.path), c.dir) << c.path;
        EXPECT_EQ(base::FileExists(c.path), c.file) << c.path;
    }
    // The bare name below is looked up in the current directory, so it is found only after this
    // change.
    EXPECT_EQ(dos::ChangeDirectory("C:\\TOOLS"), dos::kOk);
    EXPECT_TRUE(base::FileExists("ARJ.EXE"));
}

TEST(Paths, VolumeLabel) {
    // Labels go to the drives in order: C gets the 11-character one, D none, E one with a dot.
    TempDrives drives("CDE", {"SHAREWARE95", "", "CD.ROM"});
    EXPECT_EQ(base::VolumeLabel("C"), "SHAREWAR");
    // Only the drive letter counts, and by default the label is cut to 8 characters: "SHAREWARE95"
    // gives "SHAREWAR".
    EXPECT_EQ(base::VolumeLabel("C:\\GAMES"), "SHAREWAR");
    EXPECT_EQ(base::VolumeLabel("D:"), "");
    // The dot inside the label is dropped.
    EXPECT_EQ(base::VolumeLabel("E"), "CDROM");
    EXPECT_EQ(base::VolumeLabel("Q"), "");
    EXPECT_EQ(base::VolumeLabel(""), "");
    EXPECT_EQ(base::VolumeLabel("C:", 11), "SHAREWARE95");   // the tree window's label box
}

TEST(Paths, ADriveAloneIsItsRootAsADirectory) {
    // Only a bare drive gains a backslash; a root that has one, a longer path and a relative name
    // come back unchanged.
    EXPECT_EQ(base::AsDirectory("D:"), "D:\\");
    EXPECT_EQ(base::AsDirectory("D:\\"), "D:\\");
    EXPECT_EQ(base::AsDirectory("D:\\GAMES"), "D:\\GAMES");
    EXPECT_EQ(base::AsDirectory("GAMES"), "GAMES");
}

TEST(Paths, MakePath) {
    TempDrives drives;
    // A plain file standing where MakePath would need a directory; the path through it below has
    // to fail.
    drives.MakeFile('C', "FILE", "x");
    EXPECT_TRUE(base::MakePath("C:\\A\\B\\C"));
    EXPECT_TRUE(drives.Exists('C', "A/B/C"));
    EXPECT_TRUE(base::MakePath("C:\\A\\B\\C\\"));   // all there already
    // A root has nothing to create and counts as success.
    EXPECT_TRUE(base::MakePath("C:\\"));
    EXPECT_FALSE(base::MakePath("C:\\FILE\\SUB"));
    EXPECT_FALSE(base::MakePath("Q:\\NEW"));

    EXPECT_EQ(dos::ChangeDirectory("C:\\A"), dos::kOk);
    EXPECT_TRUE(base::MakePath("B\\D\\E"));   // relative: the first name is taken as there
    // B was made above under C:\A, so the relative path adds D\E there and not at the root.
    EXPECT_TRUE(drives.Exists('C', "A/B/D/E"));
}

TEST(Paths, RemoveTreeDeletesEverything) {
    TempDrives drives;
    // The tree mixes nested directories, an empty one, a dot file and a read-only file; each must
    // go without stopping the walk.
    drives.MakeFile('C', "OLD/README.TXT", "r");
    drives.MakeFile('C', "OLD/SUB/DEEP/GAME.ZIP", "z");
    drives.MakeFile('C', "OLD/SUB/.hidden", "h");
    drives.MakeDir('C', "OLD/EMPTY");
    std::filesystem::permissions(drives.Host('C', "OLD/README.TXT"), std::filesystem::perms::owner_read);
    drives.MakeFile('C', "KEEP.TXT", "k");

    EXPECT_TRUE(base::RemoveTree("C:\\OLD"));
    EXPECT_FALSE(drives.Exists('C', "OLD"));
    // The file beside the removed tree shows that the deletion stays inside it.
    EXPECT_TRUE(drives.Exists('C', "KEEP.TXT"));
    EXPECT_TRUE(base::RemoveTree("C:\\OLD"));   // nothing left to fail

    drives.MakeFile('C', "TMP/A/B.TXT", "b");
    // Unlike RemoveTree, DeleteTree empties the directory but leaves the directory itself.
    base::DeleteTree("C:\\TMP");
    EXPECT_TRUE(drives.Exists('C', "TMP"));
    EXPECT_FALSE(drives.Exists('C', "TMP/A"));
}

TEST(Paths, RemoveTreeReportsFailure) {
    // The third argument names D as the drive that refuses changes: neither deleting nor creating
    // works there, while C stays writable.
    TempDrives drives("CD", {}, "D");
    drives.MakeFile('D', "CD/IN/FILE.TXT", "x");
    drives.MakeFile('C', "FREE/X.TXT", "x");
    EXPECT_FALSE(base::RemoveTree("D:\\CD"));
    // A failed removal is checked on the drive as well: the file must still be there.
    EXPECT_TRUE(drives.Exists('D', "CD/IN/FILE.TXT"));
    EXPECT_FALSE(base::MakePath("D:\\CD\\NEW"));
    // Each call answers for its own walk.
    EXPECT_TRUE(base::RemoveTree("C:\\FREE"));
    EXPECT_FALSE(drives.Exists('C', "FREE"));
}

TEST(Paths, PrinterReady) {
    std::string printed;
    // The capture stands in for the first printer only, so printer 2 is not ready. It holds a
    // pointer to the local string and is taken off again below, before that string goes away.
    dos::SetPrinterCapture(&printed);
    EXPECT_TRUE(base::PrinterReady(1));
    EXPECT_FALSE(base::PrinterReady(2));
    dos::SetPrinterCapture(nullptr);
    dos::LoadMachineFile("C: /tmp\n");   // no LPT1 line: nothing to print to
    EXPECT_FALSE(base::PrinterReady(1));
    // A printer line alone is not enough: its target lies in a directory that does not exist, so
    // the printer is not ready.
    dos::LoadMachineFile("C: /tmp\nLPT1: /nonexistent-dir/printer.txt\n");
    EXPECT_FALSE(base::PrinterReady(1));
}

}  // namespace
