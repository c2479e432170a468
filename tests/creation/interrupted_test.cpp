// A creation killed at any moment leaves a disk index that reads whole:
// every earlier disk as it was, the interrupted one with the directories it
// had counted, and the next creation after them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "catalogue/disk_index.h"
#include "creation/creation_fixture.h"
#include "dos/files.h"

namespace {

class Interrupted : public creation_fixture::Creation {
protected:
    void SetUp() override {
        Creation::SetUp();
        kind = creation::AnalysisKind::Full;
        for (int d = 0; d < 40; ++d)
            for (int a = 0; a < 6; ++a) {
                std::string name = "A" + std::to_string(d) + "_" + std::to_string(a) + ".ZIP";
                drives.MakeFile('D', "DIR" + std::to_string(d) + "/" + name, "x");
                holds[name] = {{"FILE_ID.DIZ", "Program " + name + "\r\nsecond line\r\n"}};
            }
    }

    // Runs a creation of the whole disk in a child process killed after `ms`.
    void CreateKilledAfter(int ms) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Create("D:", "", "COUPE");
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    // The disks as the disk list reads them, through the program's own reader.
    std::vector<catalogue::DiskRecord> ListedDisks() {
        std::vector<catalogue::DiskRecord> disks;
        dos::File f;
        if (f.Open("C:\\KORVANE\\KORVANE.IDX", dos::OpenMode::Read) != dos::kOk) return disks;
        catalogue::IndexHeader header;
        if (catalogue::ReadHeader(f, header) != dos::kOk) return disks;
        catalogue::DiskWalk walk(f, header.entryCount);
        catalogue::DiskRecord disk;
        uint32_t position = 0;
        while (walk.Next(disk, position)) disks.push_back(disk);
        return disks;
    }
};

TEST_F(Interrupted, EveryKillLeavesAReadableIndex) {
    drives.MakeFile('D', "FIRST/A.ZIP", "x");
    Create("D:\\FIRST", "", "AVANT");
    layout::Catalogue before = Index();
    ASSERT_TRUE(before.ok);
    ASSERT_EQ(before.disks.size(), 1u);

    size_t interrupted = 0;
    for (int ms : {0, 1, 2, 4, 7, 11, 16, 23, 31, 42, 55, 70, 90, 120, 200, 400}) {
        CreateKilledAfter(ms);
        layout::Catalogue after = Index();
        ASSERT_TRUE(after.ok) << "killed after " << ms << " ms";
        ASSERT_GE(after.disks.size(), before.disks.size()) << ms;
        for (size_t k = 0; k < before.disks.size(); ++k) {
            EXPECT_EQ(after.disks[k].title, before.disks[k].title) << ms;
            EXPECT_EQ(after.disks[k].dirCount, before.disks[k].dirCount) << ms;
            EXPECT_EQ(after.disks[k].total, before.disks[k].total) << ms;
        }
        // The counts of the interrupted disk are those of the directories it holds.
        if (after.disks.size() > before.disks.size()) {
            const layout::Disk& last = after.disks.back();
            int32_t files = 0;
            for (const layout::Dir& dir : last.dirs) {
                files += dir.files;
                layout::DirectoryIndex index = Files(last.folder, dir.index);
                EXPECT_TRUE(index.ok) << ms << " " << dir.path;
                EXPECT_EQ(index.files.size(), static_cast<size_t>(dir.files)) << ms;
            }
            EXPECT_EQ(last.total, files) << ms;
            if (last.dirCount > 0 && last.dirCount < 40) ++interrupted;
        }
        EXPECT_EQ(ListedDisks().size(), after.disks.size()) << ms;
        before = after;
    }
    // Some kills came in the middle of a creation, which kept what it had indexed.
    EXPECT_GT(interrupted, 0u);

    // A creation after all of them comes after the last disk and reads whole.
    Create("D:\\FIRST", "", "APRES");
    layout::Catalogue last = Index();
    ASSERT_TRUE(last.ok);
    ASSERT_EQ(last.disks.size(), before.disks.size() + 1);
    EXPECT_EQ(last.disks.back().title, "APRES");
    EXPECT_EQ(last.disks.back().dirCount, 1);
    EXPECT_EQ(ListedDisks().size(), last.disks.size());
}

}  // namespace
