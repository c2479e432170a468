// The file selector opening a directory of 5 000 files: the scan alone (the
// DOS directory search, the filter, the sort) and the whole selector on the
// script twin (filter accepted, the list drawn, left with Esc twice), against
// `ls` and `ls -l` of the same directory run in the same process's time.
//   bench_file_selector [files, 5000 by default]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/drives.h"
#include "dos/script.h"
#include "support/temp_dir.h"
#include "timing.h"
#include "tui/file_selector.h"
#include "tui/screen.h"
#include "tui/state.h"

using bench::BestOf;
using bench::Clock;
using bench::Ms;

namespace {

// One run of ls on the directory, its output thrown away.
double Ls(const std::string& dir, bool longForm) {
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
        if (longForm) execlp("ls", "ls", "-l", dir.c_str(), static_cast<char*>(nullptr));
        else execlp("ls", "ls", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return Ms(start, Clock::now());
}

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 5000;

    const std::string root = testing_support::MakeTempDir("korv-bench").string();
    const std::string dir = root + "/FILES";
    std::filesystem::create_directories(dir);
    for (int i = 0; i < files; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%06d.%s", (i * 7919) % 1000000, i % 3 ? "ZIP" : "TXT");
        std::ofstream(dir + "/" + name) << i;
    }
    dos::DriveConfig c;
    c.letter = 'C';
    c.root = root;
    dos::SetDriveMap({c});

    const double ls = BestOf(5, [&] { return Ls(dir, false); });
    const double lsLong = BestOf(5, [&] { return Ls(dir, true); });

    size_t listed = 0;
    const double scan = BestOf(5, [&] {
        auto start = Clock::now();
        listed = tui::ScanDirectory("C:\\FILES", "*.*", true).entries.size();
        return Ms(start, Clock::now());
    });

    auto selector = [&] {
        dos::UseScript().Keys("\r", 0).Keys("\x1B\x1B", 0);
        tui::ResetToolkit();
        tui::SelectorRequest request;
        request.path = "C:\\FILES";
        tui::SelectorEntry chosen;
        tui::KeyCode key = 0;
        auto start = Clock::now();
        tui::SelectFile(12, 3, request, chosen, key);
        return Ms(start, Clock::now());
    };
    const double first = selector();
    const double best = BestOf(5, selector);

    std::printf("baseline: ls of %d files %.2f ms, ls -l %.2f ms (best of 5, process start included)\n", files, ls,
                lsLong);
    std::printf("file selector scan: %zu entries listed and sorted in %.2f ms (%.2f x ls -l)\n", listed, scan,
                scan / lsLong);
    std::printf("file selector opened on them and left with Esc: first %.2f ms, then %.2f ms (%.2f x ls -l)\n", first,
                best, best / lsLong);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    // The goal: the list stands on the screen about as fast as ls -l prints it.
    return listed == static_cast<size_t>(files) + 1 && best < 5 * lsLong + 20 ? 0 : 1;
}
