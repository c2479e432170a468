// Opening the reading lists on a large catalogue: a disk list of 5 000 disks
// and the directory list of a disk with 2 000 directories. The first page is
// drawn while the records are still being read; this prints when it appears
// and when the loading ends, against a baseline that reads the same records
// in one block and decodes them, with nothing drawn.
//   bench_lists [disks, 5000 by default] [directories, 2000 by default]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/disk_index.h"
#include "catalogue/folders.h"
#include "catalogue/records.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/script.h"
#include "lists/dir_list.h"
#include "lists/disk_list.h"
#include "support/require_ok.h"
#include "support/temp_dir.h"
#include "timing.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/window.h"

using bench::Clock;
using bench::Ms;

namespace {

// KORVANE.IDX with `disks` disks; the first holds `dirs` directories.
std::string Catalogue(int disks, int dirs) {
    std::string bytes;
    auto put = [&](const auto& block) { bytes.append(block.begin(), block.end()); };
    catalogue::IndexHeader header;
    header.entryCount = static_cast<uint16_t>(disks);
    put(catalogue::Encode(header));
    for (int d = 1; d <= disks; ++d) {
        catalogue::DiskRecord disk;
        disk.title = "COLLECTION SHAREWARE " + std::to_string(d);
        disk.label = "SHARE_" + std::to_string(d);
        disk.folder = "ID_" + std::to_string(d);
        disk.date = "28/10/94";
        disk.totalFiles = 1000 + d;
        disk.dirCount = static_cast<int16_t>(d == 1 ? dirs : 0);
        put(catalogue::Encode(disk));
        for (int i = 1; d == 1 && i <= dirs; ++i) {
            catalogue::DirRecord dir;
            dir.name = "DIR" + std::to_string(i);
            dir.indexName = "ID_" + std::to_string(i);
            dir.fileCount = static_cast<int16_t>(i % 300);
            dir.path = "D:\\FILES\\GROUP" + std::to_string(i / 100) + "\\DIR" + std::to_string(i);
            put(catalogue::Encode(dir));
        }
    }
    return bytes;
}

struct LoadTimes {
    double firstPage = 0, loaded = 0;
    int entries = 0;
};

// The loading step of the disk list, timed at the first full page and at the end.
LoadTimes LoadDisks(const std::string& path) {
    dos::File file;
    RequireOk(file.Open(path, dos::OpenMode::Read), "file.Open");
    LoadTimes t;
    auto start = Clock::now();
    catalogue::IndexHeader header;
    RequireOk(catalogue::ReadHeader(file, header), "catalogue::ReadHeader");
    std::vector<lists::DiskEntry> disks;
    lists::ListWindow list(3, 2, 78, lists::WindowBottom(2, 22, header.entryCount), lists::DiskHeadings(),
                           [&](int i) { return lists::DiskColumns(disks[i].record); });
    list.BeginLoad(header.currentEntry, header.row);
    catalogue::DiskWalk walk(file, header.entryCount);
    lists::DiskEntry entry;
    while (walk.Next(entry.record, entry.position)) {
        disks.push_back(entry);
        list.Loaded(static_cast<int>(disks.size()));
        if (t.firstPage == 0 && list.PageDrawn()) t.firstPage = Ms(start, Clock::now());
    }
    list.Restore(header.currentEntry, header.row);
    t.loaded = Ms(start, Clock::now());
    t.entries = static_cast<int>(disks.size());
    return t;
}

LoadTimes LoadDirs(const std::string& path) {
    dos::File file;
    RequireOk(file.Open(path, dos::OpenMode::Read), "file.Open");
    LoadTimes t;
    auto start = Clock::now();
    catalogue::DiskRecord disk;
    RequireOk(catalogue::ReadDiskRecord(file, catalogue::kFirstDiskOffset, disk), "catalogue::ReadDiskRecord");
    std::vector<lists::DirEntry> dirs;
    lists::ListWindow list(3, 2, 78, lists::WindowBottom(2, 22, disk.dirCount), lists::DirHeadings(),
                           [&](int i) { return lists::DirColumns(dirs[i].record); });
    list.BeginLoad(disk.currentEntry, disk.row);
    catalogue::DirWalk walk(file, catalogue::kFirstDiskOffset, disk.dirCount);
    lists::DirEntry entry;
    while (walk.Next(entry.record, entry.position)) {
        dirs.push_back(entry);
        list.Loaded(static_cast<int>(dirs.size()));
        if (t.firstPage == 0 && list.PageDrawn()) t.firstPage = Ms(start, Clock::now());
    }
    list.Restore(disk.currentEntry, disk.row);
    t.loaded = Ms(start, Clock::now());
    t.entries = static_cast<int>(dirs.size());
    return t;
}

// Baseline: the whole file in one read, every record decoded, nothing drawn.
double ReadInOneBlock(const std::string& path) {
    auto start = Clock::now();
    std::string contents;
    RequireOk(dos::ReadWholeFile(path, contents), "dos::ReadWholeFile");
    std::array<uint8_t, catalogue::kHeaderSize> head{};
    std::copy_n(contents.begin(), head.size(), head.begin());
    catalogue::IndexHeader header = catalogue::DecodeHeader(head);
    size_t at = catalogue::kFirstDiskOffset;
    volatile int sink = 0;
    for (int d = 0; d < header.entryCount && at + catalogue::kDiskRecordSize <= contents.size(); ++d) {
        std::array<uint8_t, catalogue::kDiskRecordSize> rec{};
        std::copy_n(contents.begin() + static_cast<long>(at), rec.size(), rec.begin());
        catalogue::DiskRecord disk = catalogue::DecodeDiskRecord(rec);
        for (int i = 0; i < disk.dirCount; ++i) {
            std::array<uint8_t, catalogue::kDirRecordSize> dr{};
            std::copy_n(contents.begin() + static_cast<long>(at + catalogue::kDiskRecordSize + 126 * i), dr.size(),
                        dr.begin());
            sink = sink + catalogue::DecodeDirRecord(dr).fileCount;
        }
        at = catalogue::NextDiskOffset(at, disk);
    }
    return Ms(start, Clock::now());
}

// The whole screen, opened and left with Esc.
template <class Screen>
double WholeScreen(Screen screen) {
    dos::UseScript().Keys("\x1B");
    auto start = Clock::now();
    screen();
    return Ms(start, Clock::now());
}

}  // namespace

int main(int argc, char** argv) {
    const int disks = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int dirs = argc > 2 ? std::atoi(argv[2]) : 2000;

    const std::string root = testing_support::MakeTempDir("korv-bench").string();
    std::filesystem::create_directories(root + "/KORVANE");
    std::ofstream(root + "/KORVANE/KORVANE.IDX", std::ios::binary) << Catalogue(disks, dirs);
    dos::DriveConfig c;
    c.letter = 'C';
    c.root = root;
    dos::SetDriveMap({c});
    const std::string programDir = "C:\\KORVANE";
    const std::string path = catalogue::DiskIndexPath(programDir);

    dos::UseScript();
    tui::SetPalette();
    double baseline = ReadInOneBlock(path);
    LoadTimes d = LoadDisks(path);
    tui::ResetToolkit();
    LoadTimes r = LoadDirs(path);
    tui::ResetToolkit();
    uint32_t position = 0;
    double diskScreen = WholeScreen([&] { lists::ShowDiskList(3, 2, 78, 22, programDir, position); });
    lists::DirChoice choice;
    double dirScreen = WholeScreen([&] { lists::ShowDirList(3, 2, 78, 22, programDir, 16, choice); });

    std::printf("baseline: whole catalogue read in one block and decoded: %.2f ms\n", baseline);
    std::printf("disk list, %d disks: first page after %.2f ms, loaded after %.2f ms (%.1f x baseline); "
                "opened and left with Esc in %.2f ms\n",
                d.entries, d.firstPage, d.loaded, d.loaded / baseline, diskScreen);
    std::printf("directory list, %d directories: first page after %.2f ms, loaded after %.2f ms; "
                "opened and left with Esc in %.2f ms\n",
                r.entries, r.firstPage, r.loaded, dirScreen);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return d.firstPage < d.loaded && r.firstPage < r.loaded ? 0 : 1;
}
