// The text search over a large directory: 32 767 files of 10 description
// lines each, scanned as the browser scans them (the index file read in
// blocks, every line unscrambled, folded and searched), against `grep -c` of
// the same text on the same lines written as plain text, in the same run.
// The goal is under twice grep's time.
//   bench_search [text, WAD by default] [files, 32767 by default]
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "browser/text_scan.h"
#include "catalogue/dir_index.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "support/require_ok.h"
#include "timing.h"

extern char** environ;

using bench::BestMs;
using bench::Clock;
using bench::Ms;

namespace {

// Description lines as a shareware CD has them: words of every length, the
// searched text in about one file of forty, in any case.
std::vector<std::vector<std::string>> Descriptions(size_t files, const std::string& text) {
    static const char* words[] = {"the", "game", "shareware", "version", "of", "a", "new", "Arcade", "utility",
                                  "for", "DOS", "with", "sound", "blaster", "support", "levels", "VGA", "and",
                                  "256", "colours", "editor", "Registered", "by", "mail", "1994", "players", "*"};
    std::mt19937 rng(42);
    std::vector<std::vector<std::string>> all(files);
    for (auto& lines : all) {
        for (int l = 0; l < 10; ++l) {
            std::string line;
            while (line.size() < 40 + rng() % 20) line += std::string(words[rng() % std::size(words)]) + ' ';
            lines.push_back(line);
        }
        if (rng() % 40 == 0) lines[rng() % 10] += rng() % 2 ? text : "new." + text;
    }
    return all;
}

std::vector<catalogue::FileRecord> WriteIndex(const std::string& dosPath,
                                              const std::vector<std::vector<std::string>>& all) {
    dos::File work;
    RequireOk(work.Create("C:\\KORVAN1.$$$"), "work.Create");
    std::vector<catalogue::FileRecord> records;
    std::string bytes;
    for (size_t i = 0; i < all.size(); ++i) {
        catalogue::FileRecord r;
        r.name = "F" + std::to_string(i) + ".ZIP";
        r.descriptionOffset = static_cast<int32_t>(bytes.size());
        r.lineCount = static_cast<uint8_t>(all[i].size());
        for (const auto& line : all[i]) bytes += static_cast<char>(line.size()) + line;
        records.push_back(r);
    }
    RequireOk(work.Write({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}), "work.Write");
    dos::File out;
    RequireOk(out.Create(dosPath), "out.Create");
    RequireOk(catalogue::WriteDirectoryIndex(out, records, work), "catalogue::WriteDirectoryIndex");
    return records;
}

// One scan; returns the files found.
size_t Scan(const std::string& dosPath, const std::vector<catalogue::FileRecord>& records, const std::string& text) {
    dos::File file;
    RequireOk(file.Open(dosPath, dos::OpenMode::Read), "file.Open");
    browser::TextScanner scanner(file, records, text);
    size_t found = 0;
    for (auto step = scanner.Next(); step.found || step.file < records.size(); step = scanner.Next()) found += step.found;
    return found;
}

// grep -c as a child process; -1 when it cannot run. Its output goes to a
// file: with its output on /dev/null grep stops at the first match.
int Grep(const std::vector<std::string>& args, const std::string& output) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string text = argc > 1 ? argv[1] : "WAD";
    const size_t files = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : catalogue::kMaxFilesPerDirectory;

    std::string pattern = (std::filesystem::temp_directory_path() / "korv-bench-XXXXXX").string();
    std::string root = mkdtemp(pattern.data());
    dos::DriveConfig c;
    c.letter = 'C';
    c.root = root;
    dos::SetDriveMap({c});

    auto all = Descriptions(files, text);
    const std::string index = "C:\\ID_1.IDX";
    auto records = WriteIndex(index, all);
    const std::string plain = root + "/plain.txt";
    {
        std::ofstream out(plain, std::ios::binary);
        for (const auto& lines : all)
            for (const auto& line : lines) out << line << '\n';
    }

    setenv("LC_ALL", "C", 1);
    size_t found = Scan(index, records, text);
    const int runs = getenv("BENCH_RUNS") ? atoi(getenv("BENCH_RUNS")) : 15;
    double scan = BestMs(runs, [&] { Scan(index, records, text); });
    const std::string counted = root + "/count.txt";
    if (Grep({"grep", "-c", text, plain}, counted) != 0) {
        std::printf("grep -c %s did not run\n", text.c_str());
        return 1;
    }
    double grep = BestMs(runs, [&] { Grep({"grep", "-c", text, plain}, counted); });
    double grepCase = BestMs(runs, [&] { Grep({"grep", "-c", "-i", text, plain}, counted); });
    std::printf("text search for %s over %zu descriptions of 10 lines (%.1f MB): %zu files found\n", text.c_str(),
                files, static_cast<double>(std::filesystem::file_size(root + "/ID_1.IDX")) / 1e6, found);
    std::printf("scan %.2f ms; grep -c %.2f ms (%.2f x); grep -c -i %.2f ms (%.2f x)\n", scan, grep, scan / grep,
                grepCase, scan / grepCase);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return scan < 2 * grep ? 0 : 1;
}
