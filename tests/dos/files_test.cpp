#include "dos/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dos/drives.h"
#include "dos/host_fs.h"
#include "support/full_disk.h"
#include "support/temp_drives.h"

namespace {

using testing_support::TempDrives;

std::vector<std::string> Search(std::string_view pattern, uint8_t mask = dos::kAttrAny & ~dos::kAttrLabel) {
    std::vector<std::string> names;
    dos::DirSearch s;
    for (int rc = s.First(pattern, mask); rc == dos::kOk; rc = s.Next()) names.push_back(s.Found().name);
    return names;
}

std::string Contents(std::string_view path) {
    std::string text;
    EXPECT_EQ(dos::ReadWholeFile(path, text), dos::kOk) << path;
    return text;
}

using Names = std::vector<std::string>;

TEST(DosFiles, HostNamesShowAsDosNamesAndAliasesOpenTheirFiles) {
    TempDrives drives;
    drives.MakeFile('C', "Games/Long Name Here.zip", "long");
    drives.MakeFile('C', "Games/readme.txt", "lower");
    drives.MakeFile('C', "Games/README.TXT", "upper");
    drives.MakeFile('C', "Games/.config", "dot");
    EXPECT_EQ(Search("C:\\GAMES\\*.*"), (Names{".", "..", "CONFIG~1", "LONGNA~1.ZIP", "README.TXT", "README~1.TXT"}));
    EXPECT_EQ(Search("C:\\GAMES\\*.*", 0), (Names{"LONGNA~1.ZIP", "README.TXT", "README~1.TXT"}));
    EXPECT_EQ(Contents("c:\\games\\longna~1.zip"), "long");
    EXPECT_EQ(Contents("C:\\GAMES\\README~1.TXT"), "lower");
    EXPECT_EQ(Contents("C:\\Games\\readme.txt"), "upper");   // a DOS name before a host name
    EXPECT_EQ(Contents("C:/games/Long Name Here.zip"), "long");
    EXPECT_EQ(dos::FullPath("c:/games//longna~1.zip"), "C:\\GAMES\\LONGNA~1.ZIP");
}

TEST(DosFiles, PathsResolveAgainstEachDrivesCurrentDirectory) {
    TempDrives drives("CD");
    drives.MakeFile('C', "Korvane/Doc/a.txt", "a");
    drives.MakeFile('D', "Files/b.txt", "b");
    EXPECT_EQ(dos::ChangeDirectory("\\KORVANE\\DOC\\"), dos::kOk);
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\KORVANE\\DOC");
    EXPECT_EQ(dos::ChangeDirectory("D:FILES"), dos::kOk);   // D:'s own directory; C: stays current
    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_EQ(dos::CurrentDirectory('D'), "D:\\FILES");
    EXPECT_EQ(Contents("A.TXT"), "a");
    EXPECT_EQ(Contents("D:B.TXT"), "b");
    EXPECT_EQ(Contents("..\\DOC\\.\\A.TXT"), "a");
    EXPECT_EQ(dos::FullPath("..\\..\\..\\..\\X"), "C:\\X");    // ".." stops at the root
    EXPECT_EQ(dos::FullPath("C:\\.."), "C:\\");
    EXPECT_EQ(dos::SetCurrentDrive('D'), dos::kOk);
    EXPECT_EQ(dos::CurrentDirectory(), "D:\\FILES");
    EXPECT_EQ(dos::SetCurrentDrive('Q'), dos::kErrInvalidDrive);
    EXPECT_EQ(dos::ChangeDirectory("C:\\NOWHERE"), dos::kErrPathNotFound);
    EXPECT_EQ(dos::ChangeDirectory("C:\\KORVANE\\DOC\\A.TXT"), dos::kErrPathNotFound);
    EXPECT_EQ(dos::FullPath("Q:\\X"), "");
    EXPECT_EQ(dos::FullPath("C:\\NOWHERE\\X"), "");
}

TEST(DosFiles, SearchOrderAndAttributeMask) {
    TempDrives drives("C", {"KORVANE_DISK"});
    drives.MakeFile('C', "a-b.txt");
    drives.MakeFile('C', "a.txt");
    drives.MakeFile('C', "B");
    drives.MakeDir('C', "ab");
    drives.MakeFile('C', ".hid");
    // ISO 9660 order: names padded with blanks, so A sorts before A-B.
    EXPECT_EQ(Search("C:\\*.*"), (Names{"A.TXT", "A-B.TXT", "AB", "B", "HID~1"}));
    EXPECT_EQ(Search("C:\\*.*", 0), (Names{"A.TXT", "A-B.TXT", "B"}));
    EXPECT_EQ(Search("C:\\*.*", dos::kAttrDirectory), (Names{"A.TXT", "A-B.TXT", "AB", "B"}));
    EXPECT_EQ(Search("C:\\*.TXT"), (Names{"A.TXT", "A-B.TXT"}));
    EXPECT_EQ(Search("C:\\*"), (Names{"AB", "B", "HID~1"}));
    EXPECT_EQ(Search("C:\\*.*", dos::kAttrLabel), (Names{"KORVANE_.DIS"}));
    EXPECT_EQ(Search("C:\\*.*", dos::kAttrAny).front(), "KORVANE_.DIS");
    EXPECT_EQ(Search("C:\\AB\\*.*", dos::kAttrLabel), Names{});
    EXPECT_EQ(Search("C:\\AB\\*.*", dos::kAttrDirectory), (Names{".", ".."}));
    EXPECT_EQ(Search("C:\\AB\\*.*", 0), Names{});
    EXPECT_EQ(Search("C:\\a.txt", 0), (Names{"A.TXT"}));
    dos::DirSearch s;
    EXPECT_EQ(s.First("C:\\NOWHERE\\*.*", dos::kAttrAny), dos::kErrPathNotFound);
    EXPECT_EQ(s.First("C:\\*.ZIP", dos::kAttrAny), dos::kErrNoMoreFiles);
    EXPECT_EQ(s.Found().name, "");
}

TEST(DosFiles, SearchEntriesCarrySizeDateAndAttributes) {
    TempDrives drives;
    drives.MakeFile('C', "data.bin", std::string(1234, 'x'));
    drives.MakeFile('C', "locked.txt", "x");
    drives.MakeDir('C', "sub");
    std::filesystem::permissions(drives.Host('C', "locked.txt"), std::filesystem::perms::owner_read);
    timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    utimensat(AT_FDCWD, drives.Host('C', "data.bin").c_str(), times, 0);
    dos::DirSearch s;
    ASSERT_EQ(s.First("C:\\*.*", dos::kAttrAny), dos::kOk);
    EXPECT_EQ(s.Found().name, "DATA.BIN");
    EXPECT_EQ(s.Found().size, 1234u);
    EXPECT_EQ(s.Found().attr, dos::kAttrArchive);
    EXPECT_EQ(s.Found().date >> 9, 2001 - 1980);
    ASSERT_EQ(s.Next(), dos::kOk);
    EXPECT_EQ(s.Found().attr, dos::kAttrArchive | dos::kAttrReadOnly);
    ASSERT_EQ(s.Next(), dos::kOk);
    EXPECT_EQ(s.Found().attr, dos::kAttrDirectory);
    EXPECT_EQ(s.Found().size, 0u);
}

TEST(DosFiles, SizesAboveFourGigabytesClamp) {
    TempDrives drives;
    drives.MakeFile('C', "big.img");
    if (truncate(drives.Host('C', "big.img").c_str(), 5'000'000'000LL) != 0) GTEST_SKIP() << "no sparse files here";
    EXPECT_EQ(Search("C:\\BIG.IMG").size(), 1u);
    dos::DirSearch s;
    ASSERT_EQ(s.First("C:\\BIG.IMG", 0), dos::kOk);
    EXPECT_EQ(s.Found().size, 0xFFFFFFFFu);
    dos::File f;
    ASSERT_EQ(f.Open("C:\\BIG.IMG", dos::OpenMode::Read), dos::kOk);
    EXPECT_EQ(f.Size(), 0xFFFFFFFFu);
}

template <class Work>
uint64_t HostCallsOf(Work work) {
    const uint64_t before = dos::HostCalls();
    work();
    return dos::HostCalls() - before;
}

// The host calls of a search as the host layer counts them: one listing,
// whatever the directory holds; an entry read only as far as it is asked for.
TEST(DosFiles, ASearchListsItsDirectoryOnceAndReadsAnEntryOnlyAsAsked) {
    TempDrives drives;
    constexpr int kEach = 40;
    for (int i = 0; i < kEach; ++i) {
        drives.MakeFile('C', "GAMES/F" + std::to_string(i) + ".ZIP");
        drives.MakeDir('C', "GAMES/D" + std::to_string(i));
    }
    constexpr uint8_t kAll = dos::kAttrAny & ~dos::kAttrLabel;
    dos::DirSearch root;
    ASSERT_EQ(root.First("C:\\*.*", kAll), dos::kOk);

    // A walk's look: names and kinds come from the listing, Next reads nothing again.
    dos::DirSearch games;
    int files = 0, directories = 0;
    EXPECT_EQ(HostCallsOf([&] {
                  for (int rc = games.FirstIn(root, "GAMES", kAll); rc == dos::kOk; rc = games.Next())
                      ++(games.FoundDirectory() ? directories : files);
              }),
              1u);
    EXPECT_EQ(files, kEach);
    EXPECT_EQ(directories, kEach + 2);   // "." and ".." too

    // Hidden and system entries left out: the stored attributes of the files
    // are read, directories are left out on the listing's word alone.
    EXPECT_LE(HostCallsOf([&] {
                  for (int rc = games.FirstIn(root, "GAMES", 0); rc == dos::kOk; rc = games.Next()) {}
              }),
              1u + kEach);

    // Each entry given whole: a file's stat, stored attributes and write
    // permission; a directory's stat and stored attributes; the stat of "..".
    EXPECT_LE(HostCallsOf([&] {
                  for (int rc = games.FirstIn(root, "GAMES", kAll); rc == dos::kOk; rc = games.Next())
                      EXPECT_FALSE(games.Found().name.empty());
              }),
              1u + 3 * kEach + 2 * kEach + 1);
}

TEST(DosFiles, AHostFileChangedBetweenTwoSearchesIsSeen) {
    TempDrives drives;
    drives.MakeFile('C', "list.txt", "one");
    dos::DirSearch s;
    ASSERT_EQ(s.First("C:\\*.*", 0), dos::kOk);
    EXPECT_EQ(s.Found().size, 3u);
    drives.MakeFile('C', "list.txt", "one two");
    drives.MakeFile('C', "New One.txt", "n");
    EXPECT_EQ(Search("C:\\*.*", 0), (Names{"LIST.TXT", "NEWONE~1.TXT"}));
    ASSERT_EQ(s.First("C:\\LIST.TXT", 0), dos::kOk);
    EXPECT_EQ(s.Found().size, 7u);
    std::filesystem::remove(drives.Host('C', "list.txt"));
    EXPECT_EQ(Search("C:\\*.*", 0), (Names{"NEWONE~1.TXT"}));
    EXPECT_EQ(Contents("C:\\NEWONE~1.TXT"), "n");
}

TEST(DosFiles, FileReadWriteSeekTruncate) {
    TempDrives drives;
    dos::File f;
    ASSERT_EQ(f.Create("C:\\new.dat"), dos::kOk);
    EXPECT_TRUE(drives.Exists('C', "NEW.DAT"));              // created under its DOS name
    const uint8_t data[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(f.Write(data), dos::kOk);
    EXPECT_EQ(f.Position(), 6u);
    EXPECT_EQ(f.Seek(2), dos::kOk);
    uint8_t buf[8];
    size_t got = 0;
    EXPECT_EQ(f.Read(buf, got), dos::kOk);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(buf[0], 3);
    EXPECT_EQ(f.Seek(4), dos::kOk);
    EXPECT_EQ(f.Truncate(), dos::kOk);
    EXPECT_EQ(f.Size(), 4u);
    EXPECT_EQ(f.Close(), dos::kOk);
    EXPECT_EQ(f.Close(), dos::kErrInvalidHandle);

    ASSERT_EQ(f.Open("C:\\NEW.DAT", dos::OpenMode::Read), dos::kOk);
    EXPECT_EQ(f.Write(data), dos::kErrAccessDenied);
    dos::File moved = std::move(f);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(moved.Size(), 4u);

    EXPECT_EQ(f.Open("C:\\MISSING.DAT", dos::OpenMode::Read), dos::kErrFileNotFound);
    EXPECT_EQ(f.Open("C:\\NODIR\\X.DAT", dos::OpenMode::Read), dos::kErrPathNotFound);
    EXPECT_EQ(f.Open("Q:\\X.DAT", dos::OpenMode::Read), dos::kErrInvalidDrive);
    EXPECT_EQ(f.Create("C:\\BAD*.DAT"), dos::kErrPathNotFound);
    drives.MakeDir('C', "dir");
    EXPECT_EQ(f.Open("C:\\DIR", dos::OpenMode::Read), dos::kErrAccessDenied);
}

TEST(DosFiles, DirectoriesDeleteAndRename) {
    TempDrives drives("CD");
    EXPECT_EQ(dos::MakeDirectory("C:\\TEMP"), dos::kOk);
    EXPECT_EQ(dos::MakeDirectory("C:\\TEMP"), dos::kErrAccessDenied);
    EXPECT_EQ(dos::MakeDirectory("C:\\NO\\NEW"), dos::kErrPathNotFound);
    EXPECT_EQ(dos::ReplaceFile("C:\\TEMP\\A.TXT", "a"), dos::kOk);
    EXPECT_EQ(dos::RemoveDirectory("C:\\TEMP"), dos::kErrAccessDenied);       // not empty
    EXPECT_EQ(dos::RenameFile("C:\\TEMP\\A.TXT", "C:\\B.TXT"), dos::kOk);
    EXPECT_EQ(dos::RenameFile("C:\\B.TXT", "D:\\B.TXT"), dos::kErrNotSameDrive);
    EXPECT_EQ(dos::ReplaceFile("C:\\C.TXT", "c"), dos::kOk);
    EXPECT_EQ(dos::RenameFile("C:\\B.TXT", "C:\\C.TXT"), dos::kErrAccessDenied);
    EXPECT_EQ(dos::ChangeDirectory("C:\\TEMP"), dos::kOk);
    EXPECT_EQ(dos::RemoveDirectory("C:\\TEMP"), dos::kErrCurrentDirectory);
    EXPECT_EQ(dos::ChangeDirectory("C:\\"), dos::kOk);
    EXPECT_EQ(dos::RemoveDirectory("C:\\TEMP"), dos::kOk);
    EXPECT_EQ(dos::RemoveDirectory("C:\\TEMP"), dos::kErrPathNotFound);
    EXPECT_EQ(dos::SetAttributes("C:\\B.TXT", dos::kAttrReadOnly), dos::kOk);
    uint8_t attr = 0;
    EXPECT_EQ(dos::GetAttributes("C:\\B.TXT", attr), dos::kOk);
    EXPECT_TRUE(attr & dos::kAttrReadOnly);
    EXPECT_EQ(dos::DeleteFile("C:\\B.TXT"), dos::kErrAccessDenied);   // DOS keeps read-only files
    dos::File f;
    EXPECT_EQ(f.Create("C:\\B.TXT"), dos::kErrAccessDenied);
    EXPECT_EQ(dos::ReplaceFile("C:\\B.TXT", "x"), dos::kErrAccessDenied);
    EXPECT_EQ(dos::SetAttributes("C:\\B.TXT", dos::kAttrArchive), dos::kOk);
    EXPECT_EQ(dos::DeleteFile("C:\\B.TXT"), dos::kOk);
    EXPECT_EQ(dos::DeleteFile("C:\\B.TXT"), dos::kErrFileNotFound);
    EXPECT_FALSE(drives.Exists('C', "B.TXT"));
}

TEST(DosFiles, AShorterNameNeverReachesAFileCodePage437CannotSpell) {
    TempDrives drives;
    drives.MakeFile('C', "notes\xe2\x82\xac.txt", "kept");
    dos::Resolved r;
    ASSERT_EQ(dos::Resolve("C:\\NOTES", r), dos::kOk);
    EXPECT_FALSE(r.exists);
    dos::File f;
    ASSERT_EQ(f.Create("C:\\NOTES"), dos::kOk);
    EXPECT_EQ(f.Close(), dos::kOk);
    EXPECT_EQ(Contents("C:\\NOTES_~1.TXT"), "kept");
    EXPECT_EQ(Search("C:\\*.*"), (Names{"NOTES", "NOTES_~1.TXT"}));
}

// C:\TREE holds LINK, a link to a directory outside the drive, FILE.TXT, a
// link to a file there, and GONE, a link to nothing there yet. Reading follows
// them; nothing that changes the host may change anything outside.
class DosFilesLinks : public testing::Test {
protected:
    void SetUp() override {
        drives.MakeFile('C', "TREE/A.TXT", "a");
        drives.MakeFile('C', "outside/VALUABLE.TXT", "valuable");
        drives.MakeDir('C', "outside/EMPTY");
        std::filesystem::rename(drives.Host('C', "outside"), outside);
        std::filesystem::create_directory_symlink(outside, drives.Host('C', "TREE/LINK"));
        std::filesystem::create_symlink(outside + "/VALUABLE.TXT", drives.Host('C', "TREE/FILE.TXT"));
        std::filesystem::create_symlink(outside + "/NEW.TXT", drives.Host('C', "TREE/GONE"));
    }
    void ExpectOutsideUntouched() {
        EXPECT_EQ(ReadHost(outside + "/VALUABLE.TXT"), "valuable");
        EXPECT_TRUE(std::filesystem::is_directory(outside + "/EMPTY"));
        EXPECT_FALSE(std::filesystem::exists(outside + "/NEW.TXT"));
        EXPECT_FALSE(std::filesystem::exists(outside + "/SUB"));
        EXPECT_FALSE(std::filesystem::exists(outside + "/A.TXT"));
        auto perms = std::filesystem::status(outside + "/VALUABLE.TXT").permissions();
        EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    }

    static std::string ReadHost(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempDrives drives;
    std::string outside = std::filesystem::path(drives.Host('C', "../outside")).lexically_normal().string();
};

TEST_F(DosFilesLinks, ReadingFollowsLinksOutTheDrive) {
    EXPECT_EQ(Contents("C:\\TREE\\LINK\\VALUABLE.TXT"), "valuable");
    EXPECT_EQ(Contents("C:\\TREE\\FILE.TXT"), "valuable");
    EXPECT_EQ(Search("C:\\TREE\\LINK\\*.*", 0), (Names{"VALUABLE.TXT"}));
}

TEST_F(DosFilesLinks, NoChangeLandsOutsideTheDrive) {
    dos::File f;
    struct Case { const char* what; int rc; };
    const Case cases[] = {
        {"delete", dos::DeleteFile("C:\\TREE\\LINK\\VALUABLE.TXT")},
        {"create", f.Create("C:\\TREE\\LINK\\VALUABLE.TXT")},
        {"create new", f.Create("C:\\TREE\\LINK\\NEW.TXT")},
        {"create through a file link", f.Create("C:\\TREE\\FILE.TXT")},
        {"create through a link to nothing", f.Create("C:\\TREE\\GONE")},
        {"open to write", f.Open("C:\\TREE\\LINK\\VALUABLE.TXT", dos::OpenMode::Write)},
        {"open to read and write", f.Open("C:\\TREE\\FILE.TXT", dos::OpenMode::ReadWrite)},
        {"rename from", dos::RenameFile("C:\\TREE\\LINK\\VALUABLE.TXT", "C:\\TREE\\MINE.TXT")},
        {"rename into", dos::RenameFile("C:\\TREE\\A.TXT", "C:\\TREE\\LINK\\A.TXT")},
        {"make directory", dos::MakeDirectory("C:\\TREE\\LINK\\SUB")},
        {"remove directory", dos::RemoveDirectory("C:\\TREE\\LINK\\EMPTY")},
        {"set attributes", dos::SetAttributes("C:\\TREE\\LINK\\VALUABLE.TXT", dos::kAttrReadOnly)},
        {"set attributes through a file link", dos::SetAttributes("C:\\TREE\\FILE.TXT", dos::kAttrReadOnly)},
        {"replace", dos::ReplaceFile("C:\\TREE\\LINK\\VALUABLE.TXT", "x")},
        {"replace through a file link", dos::ReplaceFile("C:\\TREE\\FILE.TXT", "x")},
        {"replace through a link to nothing", dos::ReplaceFile("C:\\TREE\\GONE", "x")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.rc, dos::kErrAccessDenied) << c.what;
    ExpectOutsideUntouched();
    EXPECT_EQ(Contents("C:\\TREE\\A.TXT"), "a");
}

TEST_F(DosFilesLinks, DeletingALinkRemovesTheLinkOnly) {
    EXPECT_EQ(dos::DeleteFile("C:\\TREE\\FILE.TXT"), dos::kOk);
    EXPECT_EQ(dos::RemoveDirectory("C:\\TREE\\LINK"), dos::kOk);   // not empty behind the link
    EXPECT_FALSE(std::filesystem::is_symlink(drives.Host('C', "TREE/FILE.TXT")));
    EXPECT_FALSE(std::filesystem::is_symlink(drives.Host('C', "TREE/LINK")));
    ExpectOutsideUntouched();
}

TEST(DosFiles, ReplaceFileKeepsTheAttributesAndTheLinkOfItsTarget) {
    TempDrives drives;
    drives.MakeFile('C', "REAL.TXT", "old");
    std::string real = drives.Host('C', "REAL.TXT");
    chmod(real.c_str(), 0640);
    std::filesystem::create_symlink("REAL.TXT", drives.Host('C', "LINK.TXT"));
    bool xattrs = setxattr(real.c_str(), "user.probe", "1", 1, 0) == 0;
    if (xattrs) {
        ASSERT_EQ(dos::SetAttributes("C:\\REAL.TXT", dos::kAttrHidden), dos::kOk);
    }

    ASSERT_EQ(dos::ReplaceFile("C:\\LINK.TXT", "new"), dos::kOk);
    EXPECT_TRUE(std::filesystem::is_symlink(drives.Host('C', "LINK.TXT")));
    EXPECT_EQ(Contents("C:\\REAL.TXT"), "new");
    ASSERT_EQ(dos::ReplaceFile("C:\\REAL.TXT", "newer"), dos::kOk);
    EXPECT_EQ(Contents("C:\\LINK.TXT"), "newer");
    struct stat st{};
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    uint8_t attr = 0;
    EXPECT_EQ(dos::GetAttributes("C:\\REAL.TXT", attr), dos::kOk);
    EXPECT_EQ(attr, xattrs ? dos::kAttrHidden : dos::kAttrArchive);
}

// The twin of a full disk: a write puts down what fits, then fails as the host does.
TEST(DosFiles, AFullDiskCutsAWriteShortAndSaysSo) {
    TempDrives drives;
    dos::File f;
    ASSERT_EQ(f.Create("C:\\A.TXT"), dos::kOk);
    testing_support::FullDiskAfter full(5);
    const uint8_t bytes[] = {'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    EXPECT_EQ(f.Write(std::span(bytes).first(3)), dos::kOk);
    EXPECT_EQ(f.Write(bytes), dos::kErrDiskFull);
    EXPECT_EQ(f.Size(), 5u);
    EXPECT_EQ(f.Write(bytes), dos::kErrDiskFull);
    EXPECT_EQ(dos::ReplaceFile("C:\\B.TXT", "x"), dos::kErrDiskFull);
    EXPECT_FALSE(std::filesystem::exists(drives.Host('C', "B.TXT")));
}

TEST(DosFiles, HiddenAndSystemBitsAreKeptInAnExtendedAttribute) {
    TempDrives drives;
    drives.MakeFile('C', "swap.tmp");
    if (setxattr(drives.Host('C', "swap.tmp").c_str(), "user.probe", "1", 1, 0) != 0)
        GTEST_SKIP() << "no user extended attributes on this file system";
    EXPECT_EQ(dos::SetAttributes("C:\\SWAP.TMP", dos::kAttrHidden | dos::kAttrSystem), dos::kOk);
    uint8_t attr = 0;
    EXPECT_EQ(dos::GetAttributes("C:\\SWAP.TMP", attr), dos::kOk);
    EXPECT_EQ(attr, dos::kAttrHidden | dos::kAttrSystem);
    EXPECT_EQ(Search("C:\\*.*", 0), Names{});
    EXPECT_EQ(Search("C:\\*.*", dos::kAttrHidden), Names{});                  // system too
    EXPECT_EQ(Search("C:\\*.*", dos::kAttrHidden | dos::kAttrSystem), (Names{"SWAP.TMP"}));
}

TEST(DosFiles, AReadOnlyDriveRefusesEveryWrite) {
    TempDrives drives;
    drives.MakeFile('C', "disc/file.txt", "x");
    dos::SetDriveMap({dos::DriveConfig{'D', drives.Host('C', "disc"), "", false, true}});
    dos::File f;
    EXPECT_EQ(f.Open("D:\\FILE.TXT", dos::OpenMode::Read), dos::kOk);
    EXPECT_EQ(f.Open("D:\\FILE.TXT", dos::OpenMode::ReadWrite), dos::kErrAccessDenied);
    EXPECT_EQ(f.Create("D:\\NEW.TXT"), dos::kErrAccessDenied);
    EXPECT_EQ(dos::ReplaceFile("D:\\FILE.TXT", "y"), dos::kErrAccessDenied);
    EXPECT_EQ(dos::DeleteFile("D:\\FILE.TXT"), dos::kErrAccessDenied);
    EXPECT_EQ(dos::RenameFile("D:\\FILE.TXT", "D:\\X.TXT"), dos::kErrAccessDenied);
    EXPECT_EQ(dos::MakeDirectory("D:\\SUB"), dos::kErrAccessDenied);
    EXPECT_EQ(dos::SetAttributes("D:\\FILE.TXT", 0), dos::kErrAccessDenied);
    uint8_t attr = 0;
    EXPECT_EQ(dos::GetAttributes("D:\\FILE.TXT", attr), dos::kOk);
    EXPECT_EQ(attr, dos::kAttrArchive | dos::kAttrReadOnly);
    EXPECT_EQ(Contents("D:\\FILE.TXT"), "x");
}

TEST(DosFiles, MissingDriveDirectoryIsNotReady) {
    dos::SetDriveMap({dos::DriveConfig{'E', "/nonexistent/korvane-cdrom"}});
    dos::File f;
    EXPECT_EQ(f.Open("E:\\X", dos::OpenMode::Read), dos::kErrNotReady);
    dos::DirSearch s;
    EXPECT_EQ(s.First("E:\\*.*", dos::kAttrAny), dos::kErrNotReady);
}

TEST(DosFiles, TextFilesReadLineByLine) {
    struct Case { std::string bytes; std::vector<std::string> lines; };
    std::string longLine(300, 'x');
    std::string exact(255, 'y');
    const Case cases[] = {
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},                             // last line without a line end
        {"\n\nend\n", {"", "", "end"}},
        {longLine + "\r\nnext\n", {std::string(255, 'x'), "next"}},   // cut, the rest skipped
        {exact + "\r\n" + exact, {exact, exact}},
        {"a\r\nb\x1a" "after\r\n", {"a", "b"}},                      // Ctrl-Z ends the file
        {"tab\there\r\n", {"tab\there"}},
        {"", {}},
    };
    TempDrives drives;
    for (const auto& c : cases) {
        drives.MakeFile('C', "t.txt", c.bytes);
        dos::TextFile t;
        ASSERT_EQ(t.Open("C:\\T.TXT"), dos::kOk);
        std::vector<std::string> lines;
        for (std::string line; t.ReadLine(line);) lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
        t.Close();
    }
}

TEST(DosFiles, TextFilesStopAtTheirLimit) {
    TempDrives drives;
    drives.MakeFile('C', "t.txt", "one\r\ntwo\r\nthree\r\n");
    dos::TextFile t;
    ASSERT_EQ(t.Open("C:\\T.TXT", 7), dos::kOk);
    std::vector<std::string> lines;
    for (std::string line; t.ReadLine(line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "tw"}));   // what was read is kept

    // A sparse file of 64 GB: one line of 255 zero bytes from the first megabyte.
    std::string host = drives.Host('C', "HUGE.TXT");
    drives.MakeFile('C', "HUGE.TXT");
    ASSERT_EQ(truncate(host.c_str(), off_t{64} << 30), 0);
    ASSERT_EQ(t.Open("C:\\HUGE.TXT", 1u << 20), dos::kOk);
    lines.clear();
    for (std::string line; t.ReadLine(line);) lines.push_back(line);
    EXPECT_EQ(lines, std::vector<std::string>{std::string(255, '\0')});
}

TEST(DosFiles, ReplaceFileLeavesTheOldOrTheNewFileNeverAPart) {
    TempDrives drives;
    const std::string oldText(200'000, 'o'), newText(300'000, 'n');
    ASSERT_EQ(dos::ReplaceFile("C:\\SETTINGS.DAT", oldText), dos::kOk);
    std::string host = drives.Host('C', "SETTINGS.DAT");
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool flip = false;; flip = !flip) (void)dos::ReplaceFile("C:\\SETTINGS.DAT", flip ? oldText : newText);
        }
        usleep(1000 + round * 700);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::ifstream in(host, std::ios::binary);
        std::string got((std::istreambuf_iterator<char>(in)), {});
        ASSERT_TRUE(got == oldText || got == newText) << "partial file of " << got.size() << " bytes";
    }
    // What the killed writers left behind are hidden temporary files, never the target.
    EXPECT_EQ(Search("C:\\*.*", 0), (Names{"SETTINGS.DAT"}));
}

}  // namespace
