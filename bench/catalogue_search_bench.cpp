// The search over the whole catalogue: 500 disks of four directories of 500
// files each (1 000 000 files), five description lines a file, about one
// file in ten holding the text. Measured in the same run:
// 1. the scan (`browser::CatalogueScan`) from KORVANE.IDX to the last
//    directory, against `grep -c` and `grep -c -i` on the same lines written
//    as plain text, and against the browser's own text search run directory
//    by directory (each index file opened, its list loaded, then scanned);
//    the memory its hits take;
// 2. the real KORVANE.EXE on a pty: from Enter in the dialog to the first
//    hit's name on the screen, and to the end of the scan.
// Goals: the scan at most 1.5 x grep -c, the first hit under 50 ms, 100 000
// hits in under 20 MB.
//   bench_catalogue_search [disks, 500 by default]
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "browser/browse_logic.h"
#include "browser/catalogue_scan.h"
#include "catalogue/catalogue_fixture.h"
#include "dos/drives.h"
#include "pty_program.h"

namespace {

namespace fs = std::filesystem;
using bench::BestMs;
using bench::Clock;
using bench::Ms;
using bench::Program;
using bench::ShellMs;

constexpr int kDirsPerDisk = 4, kFilesPerDir = 500;
const std::string kText = "DOOM";

// The catalogue in machine's C:\KORVANE and every line in plain; returns the
// name of the first file holding the text.
std::string MakeCatalogue(const fs::path& machine, int disks, const fs::path& plain) {
    static const char* words[] = {"the", "game", "shareware", "version", "of", "a", "new", "Arcade", "utility",
                                  "for", "DOS", "with", "sound", "blaster", "support", "levels", "VGA", "and",
                                  "256", "colours", "editor", "Registered", "by", "mail", "1994", "players"};
    std::mt19937 rng(11);
    std::ofstream text(plain, std::ios::binary);
    const fs::path dir = machine / "C" / "KORVANE";
    std::vector<std::pair<catalogue_fixture::Disk, std::vector<catalogue_fixture::Dir>>> catalogue;
    std::string first;
    int number = 0;
    for (int d = 1; d <= disks; ++d) {
        const std::string folder = "ID_" + std::to_string(d);
        fs::create_directories(dir / folder);
        std::vector<catalogue_fixture::Dir> dirs;
        for (int k = 1; k <= kDirsPerDisk; ++k) {
            std::vector<catalogue_fixture::IndexedFile> files;
            for (int f = 0; f < kFilesPerDir; ++f, ++number) {
                char name[16];
                std::snprintf(name, sizeof name, "F%07d.ZIP", number);
                catalogue_fixture::IndexedFile file{name, static_cast<uint32_t>(1000 + f), 0x1C5C, 0x5000, 0x20, {}};
                for (int l = 0; l < 5; ++l) {
                    std::string line;
                    while (line.size() < 40 + rng() % 20) line += std::string(words[rng() % std::size(words)]) + ' ';
                    if (rng() % 48 == 0) {
                        line += rng() % 2 ? "like " + kText : "doom-like";
                        if (first.empty()) first = name;
                    }
                    text << line << '\n';
                    file.lines.push_back(line);
                }
                files.push_back(std::move(file));
            }
            const std::string index = "ID_" + std::to_string(k);
            std::ofstream(dir / folder / (index + ".IDX"), std::ios::binary) << catalogue_fixture::DirectoryIndex(files);
            dirs.push_back({"DIR" + std::to_string(k), "", index, kFilesPerDir, "D:\\DIR" + std::to_string(k)});
        }
        catalogue.push_back({{"DISK " + std::to_string(d), "LBL", folder, "28/10/94", kDirsPerDisk * kFilesPerDir}, dirs});
    }
    std::ofstream(dir / "KORVANE.IDX", std::ios::binary) << catalogue_fixture::DiskIndex(catalogue);
    return first;
}

struct ScanFigures {
    size_t hits = 0, files = 0, hitBytes = 0;
    double firstHitMs = 0;
};

ScanFigures ScanAll() {
    ScanFigures figures;
    const auto start = Clock::now();
    browser::CatalogueScan scan("C:\\KORVANE", browser::CatalogueMode::Text, kText);
    for (auto e = scan.Next(); e != browser::CatalogueScan::Event::Done; e = scan.Next())
        if (e == browser::CatalogueScan::Event::Hit && scan.Hits().size() == 1)
            figures.firstHitMs = Ms(start, Clock::now());
    figures.hits = scan.Hits().size();
    figures.files = scan.FilesLookedAt();
    figures.hitBytes = scan.Hits().capacity() * sizeof(browser::CatalogueHit);
    for (const auto& d : scan.Directories()) figures.hitBytes += sizeof d + d.path.capacity() + d.indexName.capacity();
    return figures;
}

// The browser's text search, one directory after the other: each index file
// opened, its list loaded and scanned as the browser does.
size_t BrowserByDirectory(int disks) {
    size_t found = 0;
    for (int d = 1; d <= disks; ++d)
        for (int k = 1; k <= kDirsPerDisk; ++k) {
            browser::BrowserState state;
            const std::string path = "C:\\KORVANE\\ID_" + std::to_string(d) + "\\ID_" + std::to_string(k) + ".IDX";
            if (browser::OpenIndexFile(state, path) != browser::OpenResult::Ok) continue;
            browser::LoadFiles(state, true);
            browser::TextScanner scanner(state.index, state.files, kText);
            for (auto step = scanner.Next(); step.found || step.file < state.files.size(); step = scanner.Next())
                found += step.found;
        }
    return found;
}

long RssKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

struct PtyFigures {
    double firstHitMs = 1e300, endMs = 1e300;
    long rssBeforeKb = 0, rssAfterKb = 0;
};

// On the disk list: F5, the text kind, the text, then Enter timed.
bool PtySearch(Program& p, const std::string& firstName, PtyFigures& figures) {
    const size_t from = p.seen.size();
    p.Send("\x1b[15~");
    if (!p.WaitFor("RECHERCHE", 10, from)) return false;
    p.Send("\x1bx" + kText);
    p.Drain();
    figures.rssBeforeKb = RssKb(p.pid, "VmRSS:");
    const size_t sent = p.seen.size();
    const auto start = Clock::now();
    p.Send("\r");
    if (!p.WaitFor(firstName, 20, sent)) return false;
    figures.firstHitMs = std::min(figures.firstHitMs, Ms(start, Clock::now()));
    figures.endMs = std::min(figures.endMs, Ms(start, p.LastByteBeforeQuiet(400)));
    figures.rssAfterKb = RssKb(p.pid, "VmRSS:");
    p.Send("\x1b");   // the hits list left: the disk list again
    return p.WaitFor("Idx", 10, sent);
}

}  // namespace

int main(int argc, char** argv) {
    const int disks = argc > 1 ? std::atoi(argv[1]) : 500;
    signal(SIGPIPE, SIG_IGN);
    setenv("LC_ALL", "C", 1);
    const fs::path machine = bench::InstalledMachine("korv-catsearch");
    const fs::path plain = machine / "plain.txt";
    const std::string firstName = MakeCatalogue(machine, disks, plain);
    if (getenv("BENCH_MACHINE_ONLY")) {   // the machine left for a person to try
        std::printf("%s\n", machine.c_str());
        return 0;
    }
    dos::DriveConfig c;
    c.letter = 'C';
    c.root = (machine / "C").string();
    dos::SetDriveMap({c});

    const int runs = getenv("BENCH_RUNS") ? std::atoi(getenv("BENCH_RUNS")) : 3;
    ScanFigures figures = ScanAll();   // the cache warmed
    const double scan = BestMs(runs, [&] { figures = ScanAll(); });
    size_t byDirectory = 0;
    const double browser = BestMs(runs, [&] { byDirectory = BrowserByDirectory(disks); });
    // Into a file: with its output on /dev/null grep stops at the first match.
    const std::string counted = " > '" + (machine / "count.txt").string() + "'";
    const double grep = BestMs(runs, [&] { ShellMs("grep -c " + kText + " '" + plain.string() + "'" + counted); });
    const double grepCase =
        BestMs(runs, [&] { ShellMs("grep -c -i " + kText + " '" + plain.string() + "'" + counted); });

    PtyFigures pty;
    Program p;
    bool ran = bench::Start(p, machine);
    if (ran) {
        ran = [&] {
            p.Send("\r");   // [L]ecture
            if (!p.WaitFor("Idx", 10)) return false;
            p.Drain();
            for (int i = 0; i < runs; ++i)
                if (!PtySearch(p, firstName, pty)) return false;
            return true;
        }();
        kill(p.pid, SIGTERM);
        waitpid(p.pid, nullptr, 0);
    }
    fs::remove_all(machine);

    std::printf("catalogue of %d disks, %zu files of five lines: %zu files hold %s (%zu by the browser's search)\n",
                disks, figures.files, figures.hits, kText.c_str(), byDirectory);
    std::printf("scan %.1f ms; grep -c %.1f ms: %.2f x (goal 1.5); grep -c -i %.1f ms: %.2f x\n", scan, grep,
                scan / grep, grepCase, scan / grepCase);
    std::printf("the browser's search directory by directory %.1f ms: the scan takes %.2f of it\n", browser,
                scan / browser);
    std::printf("first hit found after %.2f ms; %zu hits kept in %.1f MB (goal: 100 000 in 20 MB)\n",
                figures.firstHitMs, figures.hits, figures.hitBytes / 1e6);
    if (!ran) {
        std::printf("KORVANE on a pty did not run the search\n");
        return 1;
    }
    std::printf("KORVANE.EXE on a pty: first hit on the screen %.1f ms (goal 50), scan shown to its end %.1f ms, "
                "resident memory %.1f MB before, %.1f MB after\n",
                pty.firstHitMs, pty.endMs, pty.rssBeforeKb / 1e3, pty.rssAfterKb / 1e3);
    const double perHundredThousand = figures.hitBytes * 100000.0 / std::max<size_t>(figures.hits, 1);
    const bool met = scan <= 1.5 * grep && pty.firstHitMs < 50 && perHundredThousand < 20e6;
    return met ? 0 : 1;
}
