// KORVEXP on a catalogue of 1 000 000 files (20 disks of 50 directories of
// 1000 files, 1 to 10 description lines each, taken from the licence texts
// Debian installs), to CSV and to HTML, against cat of the same index files
// in the same run; both write to /dev/null. Goal: at most 5 times cat's
// elapsed time; the processor times are shown beside (the export reads the
// next file on a second thread, so a loaded machine costs it more).
//   bench_export [files per directory, 1000 by default]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "support/temp_dir.h"

extern char** environ;

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr int kDisks = 20, kDirs = 50;

// Description lines from texts we did not write; a few words of our own
// where Debian's licences are missing.
std::vector<std::string> LinePool() {
    std::vector<std::string> lines;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/share/common-licenses", ec)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            lines.push_back(line.substr(0, 255));
        }
    }
    if (lines.empty()) lines = {"Utilitaire de compression, version 2.04g", "Jeu d'echecs en 3D pour VGA"};
    return lines;
}

template <class Block>
void Put(std::string& bytes, const Block& block) {
    bytes.append(block.begin(), block.end());
}

// One directory index file of n files named from their number.
std::string DirectoryIndex(int n, const std::vector<std::string>& pool, size_t& next) {
    catalogue::IndexHeader header;
    header.entryCount = static_cast<uint16_t>(n);
    std::string records, area;
    const uint32_t areaStart = catalogue::FileRecordOffset(static_cast<uint32_t>(n));
    for (int r = 0; r < n; ++r) {
        catalogue::FileRecord file;
        char name[16];
        std::snprintf(name, sizeof name, "F%07zu.ZIP", next % 10000000);
        file.name = name;
        file.size = static_cast<int32_t>(next * 7919 % 2000000);
        file.dateTime = static_cast<int32_t>((16u << 25 | 5u << 21 | 14u << 16) | (10u << 11 | 22u << 5 | 4u));
        file.attributes = 0x20;
        file.descriptionOffset = static_cast<int32_t>(areaStart + area.size());
        file.lineCount = static_cast<uint8_t>(1 + next * 7 % 10);
        for (int k = 0; k < file.lineCount; ++k) {
            std::string line = pool[(next * 13 + static_cast<size_t>(k)) % pool.size()];
            const auto P = static_cast<uint32_t>(areaStart + area.size());
            catalogue::ScrambleLine(line, P);
            area.push_back(static_cast<char>(line.size()));
            area += line;
        }
        Put(records, catalogue::Encode(file, static_cast<uint32_t>(r)));
        ++next;
    }
    std::string bytes;
    Put(bytes, catalogue::Encode(header));
    return bytes + records + area;
}

// The catalogue in dir; returns the host paths of its index files.
std::vector<std::string> WriteCatalogue(const fs::path& dir, int filesPerDir) {
    const std::vector<std::string> pool = LinePool();
    std::vector<std::string> paths;
    catalogue::IndexHeader header;
    header.entryCount = kDisks;
    std::string index;
    Put(index, catalogue::Encode(header));
    size_t next = 0;
    for (int d = 1; d <= kDisks; ++d) {
        catalogue::DiskRecord disk;
        disk.title = "SHAREWARE VOLUME " + std::to_string(d);
        disk.label = "SW_" + std::to_string(d);
        disk.folder = "ID_" + std::to_string(d);
        disk.date = "14/05/96";
        disk.totalFiles = kDirs * filesPerDir;
        disk.dirCount = kDirs;
        Put(index, catalogue::Encode(disk));
        fs::create_directories(dir / disk.folder.Str());
        for (int i = 1; i <= kDirs; ++i) {
            catalogue::DirRecord rec;
            rec.name = "DIR" + std::to_string(i);
            rec.indexName = "ID_" + std::to_string(i);
            rec.fileCount = static_cast<int16_t>(filesPerDir);
            rec.path = "D:\\FILES\\DIR" + std::to_string(i);
            Put(index, catalogue::Encode(rec));
            const fs::path file = dir / disk.folder.Str() / (rec.indexName.Str() + ".IDX");
            std::ofstream(file, std::ios::binary) << DirectoryIndex(filesPerDir, pool, next);
            paths.push_back(file.string());
        }
    }
    std::ofstream(dir / "KORVANE.IDX", std::ios::binary) << index;
    paths.push_back((dir / "KORVANE.IDX").string());
    return paths;
}

struct Times {
    double wallMs = -1, cpuMs = -1;   // the best of the runs; -1 when a run failed
};

// Runs a program with its output on /dev/null; its exit code, or -1, and
// the processor time it took (user and system, its threads together).
int Run(const std::vector<std::string>& args, double& cpuMs) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    struct rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The best of five runs, in milliseconds.
Times Best(const std::vector<std::string>& args) {
    Times best{1e12, 1e12};
    for (int i = 0; i < 5; ++i) {
        auto start = Clock::now();
        double cpu = 0;
        if (Run(args, cpu) != 0) return {};
        best.wallMs = std::min(best.wallMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        best.cpuMs = std::min(best.cpuMs, cpu);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int filesPerDir = argc > 1 ? std::atoi(argv[1]) : 1000;
    const fs::path dir = testing_support::MakeTempDir("bench-export");
    const std::vector<std::string> paths = WriteCatalogue(dir, filesPerDir);
    uintmax_t bytes = 0;
    for (const auto& p : paths) bytes += fs::file_size(p);
    const std::string korvexp = KORVANE_BINARY_DIR "/tools/KORVEXP.EXE";

    std::vector<std::string> cat = {"cat"};
    cat.insert(cat.end(), paths.begin(), paths.end());
    const Times catT = Best(cat);
    const Times csvT = Best({korvexp, "--csv", dir.string()});
    const Times htmlT = Best({korvexp, "--html", dir.string()});
    fs::remove_all(dir);
    const double catMs = catT.wallMs, csvMs = csvT.wallMs, htmlMs = htmlT.wallMs;

    const long files = static_cast<long>(kDisks) * kDirs * filesPerDir;
    std::printf("export of %ld files, %ju MB of index files (elapsed, and processor time):\n", files, bytes >> 20);
    std::printf("  cat of the index files  %8.1f ms            %8.1f ms\n", catMs, catT.cpuMs);
    std::printf("  KORVEXP --csv           %8.1f ms (%.1f x cat) %8.1f ms (%.1f x cat)\n", csvMs, csvMs / catMs,
                csvT.cpuMs, csvT.cpuMs / catT.cpuMs);
    std::printf("  KORVEXP --html          %8.1f ms (%.1f x cat) %8.1f ms (%.1f x cat)\n", htmlMs, htmlMs / catMs,
                htmlT.cpuMs, htmlT.cpuMs / catT.cpuMs);
    if (catMs <= 0 || csvMs < 0 || htmlMs < 0) {
        std::printf("FAIL: a run did not end with exit code 0\n");
        return 1;
    }
    constexpr double kGoal = 5.0;
    const bool met = csvMs <= kGoal * catMs && htmlMs <= kGoal * catMs;
    std::printf("%s: at most %.0f x cat\n", met ? "ok" : "FAIL", kGoal);
    return met ? 0 : 1;
}
