#include "creation/tree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "dos/files.h"
#include "dos/host_fs.h"
#include "support/temp_drives.h"

namespace {

const creation::ArchiveExtensions kExtensions{".ARJ", ".LZH", ".ZIP"};

class Tree : public ::testing::Test {
protected:
    std::vector<creation::TreeLine> Read(std::function<bool()> stop = {}) {
        return creation::ReadDriveTree("D:", {kExtensions, std::move(stop), {}});
    }
    static std::vector<std::string> Displays(const std::vector<creation::TreeLine>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.display);
        return out;
    }
    testing_support::TempDrives drives{"CD"};
};

TEST_F(Tree, RootAlone) {
    auto lines = Read();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].display, " [D:]");
    EXPECT_EQ(lines[0].path, "D:");
}

TEST_F(Tree, BranchesAndIndentation) {
    for (auto d : {"A/X/DEEP", "A/Y", "B/Z"}) drives.MakeDir('D', d);
    auto lines = Read();
    EXPECT_EQ(Displays(lines), (std::vector<std::string>{
                                   " [D:]",
                                   " \xC3\xC4[A]",
                                   " \xB3 \xC3\xC4[X]",
                                   " \xB3 \xB3 \xC0\xC4[DEEP]",
                                   " \xB3 \xC0\xC4[Y]",
                                   " \xC0\xC4[B]",
                                   "   \xC0\xC4[Z]",
                               }));
    EXPECT_EQ(lines[3].path, "D:\\A\\X\\DEEP");
    EXPECT_EQ(lines[6].path, "D:\\B\\Z");
}

TEST_F(Tree, ArchivesColourOnlyTheirOwnDirectory) {
    drives.MakeFile('D', "FILES/readme.txt");
    drives.MakeFile('D', "FILES/GAMES/tetris.zip");
    drives.MakeFile('D', "FILES/DOCS/manual.doc");
    drives.MakeFile('D', "FILES/ODD/archive.zip.txt");
    drives.MakeDir('D', "FILES/NAMED.ARJ");   // a directory with an archive's extension
    auto lines = Read();
    ASSERT_EQ(lines.size(), 6u);
    std::vector<bool> coloured;
    for (const auto& l : lines) coloured.push_back(l.hasArchives);
    // D:, FILES, DOCS, GAMES, NAMED.ARJ, ODD
    EXPECT_EQ(coloured, (std::vector<bool>{false, false, false, true, false, false}));
}

TEST(ArchiveSlot, TheFirstSlotOfTheExactExtension) {
    const creation::ArchiveExtensions withEmpty{".ARJ", "", ".ARJ"};
    struct Case { const creation::ArchiveExtensions& extensions; const char* name; int slot; } cases[] = {
        {kExtensions, "A.LZH", 1},
        {kExtensions, "A.lzh", -1},   // exactly, as the search spells names
        {kExtensions, "ZIP", -1},
        {withEmpty, "A.ARJ", 0},
        {withEmpty, "README", -1},    // an empty slot is no archive of files without extension
        {withEmpty, "A.", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(creation::ArchiveSlot(c.extensions, c.name), c.slot) << c.name;
}

TEST_F(Tree, TheCurrentDirectoryOfTheDriveIsWalkedLikeAnyOther) {
    // "D:" alone names the drive's current directory in DOS; the root line must
    // not be taken for it, or the walk would stop at that directory as at a link.
    for (auto d : {"A/IN", "B"}) drives.MakeDir('D', d);
    ASSERT_EQ(dos::ChangeDirectory("D:\\A"), dos::kOk);
    EXPECT_EQ(Displays(Read()), (std::vector<std::string>{" [D:]", " \xC3\xC4[A]", " \xB3 \xC0\xC4[IN]", " \xC0\xC4[B]"}));
}

TEST_F(Tree, AStopKeepsTheLinesReadSoFar) {
    for (auto d : {"A/A1", "A/A2", "B", "C"}) drives.MakeDir('D', d);
    int asked = 0;
    auto lines = Read([&] { return ++asked == 3; });   // before A2
    EXPECT_EQ(Displays(lines), (std::vector<std::string>{" [D:]", " \xC3\xC4[A]", " \xB3 \xC3\xC4[A1]"}));
    EXPECT_EQ(asked, 3);   // nothing more asked once stopped
}

TEST_F(Tree, LongBranchesAreKeptWithinTheirCapacities) {
    std::string deep;
    for (int i = 0; i < 30; ++i) deep += "LEVEL" + std::to_string(i % 10) + "/";
    drives.MakeDir('D', deep);
    auto lines = Read();
    ASSERT_GT(lines.size(), 10u);
    for (const auto& l : lines) {
        EXPECT_LE(l.display.size(), creation::kMaxTreeDisplay);
        EXPECT_LE(l.path.size(), creation::kMaxTreePath);
    }
    EXPECT_EQ(lines.size(), 1u + (127 - 2) / 7);   // "D:" and then seven characters a level
}

TEST_F(Tree, HostilTreesEndQuietly) {
    namespace fs = std::filesystem;
    drives.MakeDir('D', "A/B");
    fs::create_directory_symlink("..", drives.Host('D', "A/B/UP"));         // back to A
    fs::create_directory_symlink("../..", drives.Host('D', "A/B/ROOT"));    // back to the root
    fs::create_directory_symlink("nowhere", drives.Host('D', "A/DANGLING"));
    drives.MakeDir('D', "bad\xff\xfename");   // not UTF-8
    drives.MakeDir('D', "\xe6\x97\xa5\xe6\x9c\xac");   // no code page 437 form
    drives.MakeDir('D', "LOCKED/INSIDE");
    fs::permissions(drives.Host('D', "LOCKED"), fs::perms::none);

    auto lines = Read();
    std::vector<std::string> paths;
    for (const auto& l : lines) paths.push_back(l.path);
    // The links show as directories of their own, without going round again.
    EXPECT_NE(std::find(paths.begin(), paths.end(), "D:\\A\\B\\UP"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "D:\\A\\B\\ROOT"), paths.end());
    EXPECT_EQ(std::find(paths.begin(), paths.end(), "D:\\A\\B\\UP\\B"), paths.end());
    EXPECT_EQ(std::find(paths.begin(), paths.end(), "D:\\A\\DANGLING"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "D:\\LOCKED"), paths.end());
    if (geteuid() != 0) {
        EXPECT_EQ(std::find(paths.begin(), paths.end(), "D:\\LOCKED\\INSIDE"), paths.end());
    }
    EXPECT_LE(lines.size(), 12u);
}

TEST_F(Tree, LinksOffTheDriveAreLeftOutAndLoopsNotEntered) {
    namespace fs = std::filesystem;
    drives.MakeFile('C', "SECRET.ZIP", "secret");
    fs::create_directory_symlink("/", drives.Host('D', "ROOTLINK"));
    fs::create_directory_symlink(".", drives.Host('D', "A"));
    fs::create_directory_symlink(".", drives.Host('D', "B"));
    fs::create_symlink(drives.Host('C', "SECRET.ZIP"), drives.Host('D', "SHADOW.ZIP"));
    auto lines = Read();
    EXPECT_EQ(Displays(lines), (std::vector<std::string>{" [D:]", " \xC3\xC4[A]", " \xC0\xC4[B]"}));
    EXPECT_FALSE(lines[0].hasArchives);   // SHADOW.ZIP is no archive of this disk
}

// Each directory costs the host its listing alone: its files are not read,
// and no path is resolved again below the start.
TEST_F(Tree, EachDirectoryMoreCostsOneListing) {
    auto addGroup = [&](const std::string& group) {
        for (int i = 0; i < 30; ++i) drives.MakeFile('D', group + "/DIR" + std::to_string(i) + "/GAME.ZIP");
    };
    auto hostCalls = [&] {
        const uint64_t before = dos::HostCalls();
        Read();
        return dos::HostCalls() - before;
    };
    addGroup("ONE");
    const uint64_t one = hostCalls();
    addGroup("TWO");
    EXPECT_EQ(hostCalls() - one, 31u);
}

TEST_F(Tree, TenThousandSubdirectories) {
    for (int i = 0; i < 10000; ++i) std::filesystem::create_directory(drives.Host('D', "D" + std::to_string(i)));
    // A directory changed a moment ago has its names read again at every look-up; a disk is older than that.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    auto lines = Read();
    ASSERT_EQ(lines.size(), 10001u);
    EXPECT_EQ(lines.back().display.substr(0, 3), " \xC0\xC4");
    EXPECT_EQ(lines[1].display.substr(0, 3), " \xC3\xC4");
}

}  // namespace
