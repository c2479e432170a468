// Removing a disk: KORVANE.IDX rewritten whole without its block, the other
// blocks unchanged, the folder removed last; a kill at any moment leaves the
// old catalogue or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "catalogue/catalogue_fixture.h"
#include "catalogue/dir_image.h"
#include "catalogue/disk_index.h"
#include "catalogue/folders.h"
#include "catalogue/remove_disk.h"
#include "support/temp_drives.h"

using namespace catalogue;
using namespace catalogue_fixture;

namespace {

struct DiskLayout {
    std::string title, folder;
    int dirs;
};

class RemovingADisk : public ::testing::Test {
protected:
    RemovingADisk() { drives.MakeDir('C', "KORVANE"); }

    // The disks with their folders and one directory index file per
    // directory, each file marked or flagged after its number.
    void Write(const std::vector<DiskLayout>& layouts) {
        std::vector<std::pair<Disk, std::vector<Dir>>> disks;
        for (const DiskLayout& layout : layouts) {
            std::vector<Dir> dirs;
            for (int i = 1; i <= layout.dirs; ++i) {
                const std::string index = "ID_" + std::to_string(i);
                dirs.push_back({"DIR" + std::to_string(i), "", index, 2, "D:\\DIR" + std::to_string(i)});
                drives.MakeFile('C', "KORVANE/" + layout.folder + "/" + index + ".IDX",
                                DirectoryIndex({{"A" + std::to_string(i) + ".ZIP", 10, 0, 0, 0x20, {"Un"}, 1, 1},
                                                {"B.ZIP", 20, 0, 0, 0x20, {"Deux", ""}, 0, uint8_t(i % 2)}}));
            }
            disks.push_back({{layout.title, "LBL", layout.folder, "01/02/95", uint32_t(2 * layout.dirs)}, dirs});
        }
        index = DiskIndex(disks, 2, 2);
        drives.MakeFile('C', "KORVANE/KORVANE.IDX", index);
        blocks.clear();
        size_t at = 16;
        for (const DiskLayout& layout : layouts) {
            const size_t size = 70 + 126 * static_cast<size_t>(layout.dirs);
            blocks.push_back(index.substr(at, size));
            at += size;
        }
    }

    std::string Get(std::string_view below) const {
        std::ifstream in(drives.Host('C', below), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    uint32_t PositionOf(size_t k) const {
        uint32_t at = 16;
        for (size_t i = 0; i < k; ++i) at += static_cast<uint32_t>(blocks[i].size());
        return at;
    }

    int Remove(size_t k, ListPlace place = {1, 1}) {
        dos::File file;
        EXPECT_EQ(file.Open(idx, dos::OpenMode::ReadWrite), dos::kOk);
        return RemoveDisk("C:\\KORVANE", file, PositionOf(k), place);
    }

    // The catalogue as the disk list reads it: each disk's block bytes, and
    // whether every directory index file those disks need reads whole.
    std::vector<std::string> ListedBlocks(bool& filesWhole) {
        std::vector<std::string> out;
        filesWhole = true;
        dos::File f;
        IndexHeader header;
        if (f.Open(idx, dos::OpenMode::Read) != dos::kOk || ReadHeader(f, header) != dos::kOk) return out;
        const std::string bytes = Get("KORVANE/KORVANE.IDX");
        DiskWalk walk(f, header.entryCount);
        DiskRecord disk;
        uint32_t at = 0;
        while (walk.Next(disk, at)) {
            out.push_back(bytes.substr(at, NextDiskOffset(at, disk) - at));
            DirWalk dirs(f, at, disk.dirCount);
            DirRecord dir;
            uint32_t dirAt = 0;
            while (dirs.Next(dir, dirAt)) {
                dos::File file;
                DirectoryImage image;
                if (file.Open(DirectoryIndexPath("C:\\KORVANE", disk.folder.View(), dir.indexName.View()),
                              dos::OpenMode::Read) != dos::kOk ||
                    image.Load(file) != dos::kOk || image.Files().size() != 2)
                    filesWhole = false;
            }
        }
        return out;
    }

    testing_support::TempDrives drives;
    const std::string idx = "C:\\KORVANE\\KORVANE.IDX";
    std::string index;
    std::vector<std::string> blocks;
};

TEST_F(RemovingADisk, TheOtherBlocksStayByteForByte) {
    for (size_t removed : {0u, 1u, 2u}) {
        Write({{"PREMIER", "ID_1", 2}, {"DEUXIEME", "ID_2", 3}, {"TROISIEME", "ID_3", 1}});
        ASSERT_EQ(Remove(removed, {2, 1}), dos::kOk) << removed;
        std::string expected = index.substr(0, 11);
        Bytes head;
        expected += head.U16(2).U16(2).U8(1).Text();
        for (size_t k = 0; k < blocks.size(); ++k)
            if (k != removed) expected += blocks[k];
        EXPECT_EQ(Get("KORVANE/KORVANE.IDX"), expected) << removed;
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(drives.Exists('C', "KORVANE/ID_" + std::to_string(k + 1)), k != removed) << removed;
        bool whole = false;
        EXPECT_EQ(ListedBlocks(whole).size(), 2u);
        EXPECT_TRUE(whole);
    }
}

TEST_F(RemovingADisk, TheLastDiskLeavesAnEmptyCatalogue) {
    Write({{"SEUL", "ID_1", 2}});
    ASSERT_EQ(Remove(0), dos::kOk);
    std::string expected = index.substr(0, 11);
    Bytes head;
    EXPECT_EQ(Get("KORVANE/KORVANE.IDX"), expected + head.U16(0).U16(1).U8(1).Text());
    EXPECT_FALSE(drives.Exists('C', "KORVANE/ID_1"));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drives.Host('C', "KORVANE")),
                            std::filesystem::directory_iterator()),
              1);
}

// Only a disk folder's own name that no other disk names is removed: a
// damaged record cannot take a folder another disk needs, or reach outside.
TEST_F(RemovingADisk, FoldersThatAreNotItsOwnStay) {
    drives.MakeFile('C', "GARDE/A.TXT", "x");
    for (const std::string folder : {"ID_2", "..", "", "GARDE", "ID_X"}) {
        Write({{"AUTRE", "ID_2", 1}, {"ABIME", folder, 0}});
        if (folder == "GARDE") drives.MakeFile('C', "KORVANE/GARDE/B.TXT", "x");
        ASSERT_EQ(Remove(1), dos::kOk) << folder;
        bool whole = false;
        EXPECT_EQ(ListedBlocks(whole).size(), 1u) << folder;
        EXPECT_TRUE(whole) << folder;
        EXPECT_TRUE(drives.Exists('C', "GARDE/A.TXT"));
        if (folder == "GARDE") {
            EXPECT_TRUE(drives.Exists('C', "KORVANE/GARDE/B.TXT"));
        }
    }
    EXPECT_TRUE(IsDiskFolderName("ID_12345"));
    EXPECT_FALSE(IsDiskFolderName("ID_123456"));
    EXPECT_FALSE(IsDiskFolderName("ID_"));
    EXPECT_FALSE(IsDiskFolderName("id_1"));
}

TEST_F(RemovingADisk, NoBlockAtThatPositionChangesNothing) {
    Write({{"PREMIER", "ID_1", 2}, {"DEUXIEME", "ID_2", 1}});
    dos::File file;
    ASSERT_EQ(file.Open(idx, dos::OpenMode::ReadWrite), dos::kOk);
    EXPECT_EQ(RemoveDisk("C:\\KORVANE", file, PositionOf(1) + 70, {1, 1}), dos::kErrFileNotFound);
    EXPECT_EQ(Get("KORVANE/KORVANE.IDX"), index);
    EXPECT_TRUE(drives.Exists('C', "KORVANE/ID_2"));
}

// The removal of a disk of 50 directories in a child process, killed at 20
// moments over one and a half times what a whole removal takes, closer
// together at its start where the new catalogue is written.
TEST_F(RemovingADisk, EveryKillLeavesTheOldCatalogueOrTheNew) {
    using Clock = std::chrono::steady_clock;
    const std::vector<DiskLayout> layouts = {{"AVANT", "ID_1", 2}, {"CINQUANTE", "ID_2", 50}, {"APRES", "ID_3", 1}};
    auto removeInChild = [&](std::chrono::microseconds killAfter, bool kill) {
        pid_t pid = fork();
        if (pid == 0) {
            dos::File file;
            if (file.Open(idx, dos::OpenMode::ReadWrite) != dos::kOk) _exit(2);
            _exit(RemoveDisk("C:\\KORVANE", file, PositionOf(1), {2, 2}) == dos::kOk ? 0 : 1);
        }
        if (kill) {
            std::this_thread::sleep_for(killAfter);
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    };

    Write(layouts);
    const auto start = Clock::now();
    ASSERT_EQ(removeInChild({}, false), 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    bool filesWhole = false;
    ASSERT_EQ(ListedBlocks(filesWhole), (std::vector<std::string>{blocks[0], blocks[2]}));

    int old = 0, removed = 0, halfRemoved = 0;
    for (int k = 0; k < 20; ++k) {
        Write(layouts);
        removeInChild(whole * 3 * k * k / (2 * 19 * 19), true);
        const std::vector<std::string> listed = ListedBlocks(filesWhole);
        EXPECT_TRUE(filesWhole) << "kill " << k;
        if (listed == blocks) {
            ++old;
        } else {
            EXPECT_EQ(listed, (std::vector<std::string>{blocks[0], blocks[2]})) << "kill " << k;
            ++removed;
            if (drives.Exists('C', "KORVANE/ID_2")) ++halfRemoved;   // killed while the folder went
        }
    }
    std::printf("removal of %lld us: %d kills left the old catalogue, %d the new one (%d of them its folder)\n",
                static_cast<long long>(whole.count()), old, removed, halfRemoved);
    EXPECT_GT(old, 0);   // killed before the rename (which of the later moments land after it depends on the load)
}

}  // namespace
