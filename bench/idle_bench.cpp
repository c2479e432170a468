// What KORVANE.EXE costs while it waits, and how fast it answers a key: the
// real program on a pty of 80 x 25, idling on the main menu and on the disk
// list for a while each (CPU time from /proc/PID/schedstat), then the time
// from a key written to the first byte of the screen's answer: Tab on the main
// menu, Down (and Up, to come back) on the disk list and in the browser. The
// baseline of the idle share is the wall time of each wait; the baseline of a
// key is a one-byte echo through a pty of the same kind, measured the same way.
//   bench_idle [idle seconds, 10 by default]
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_fixture.h"
#include "pty_program.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kIdleGoalPercent = 0.1;
constexpr double kKeyGoalMs = 2.0;      // median, key to the first byte of the answer
constexpr int kBrowserFiles = 400;

using bench::Program;
using bench::Seconds;
using bench::Start;
using bench::StartEcho;

// KORVANE installed in C:\KORVANE with its tools unset and a catalogue of 30 disks.
fs::path MakeMachine() {
    const fs::path base = bench::InstalledMachine("korv-idle");
    std::vector<std::pair<catalogue_fixture::Disk, std::vector<catalogue_fixture::Dir>>> disks;
    for (int d = 1; d <= 30; ++d)
        disks.push_back({{"COLLECTION SHAREWARE " + std::to_string(d), "SHARE_" + std::to_string(d),
                          "ID_" + std::to_string(d), "28/10/94", static_cast<uint32_t>(1000 + d)},
                         {}});
    // The first disk holds one directory of files with three-line descriptions, for the browser.
    disks[0].second.push_back({"FILES", "", "ID_1", kBrowserFiles, "\\FILES"});
    const std::string bytes = catalogue_fixture::DiskIndex(disks);
    std::ofstream(base / "C" / "KORVANE" / "KORVANE.IDX", std::ios::binary) << bytes;
    std::vector<catalogue_fixture::IndexedFile> files;
    for (int f = 0; f < kBrowserFiles; ++f) {
        char name[16];
        std::snprintf(name, sizeof name, "FILE%04d.ZIP", f);
        files.push_back({name, static_cast<uint32_t>(1000 * f + 17), 0x1C5C, 0x5000, 0x20,
                         {"Archive number " + std::to_string(f), "  a shareware utility for DOS", "  (c) 1994"}});
    }
    fs::create_directories(base / "C" / "KORVANE" / "ID_1");
    std::ofstream(base / "C" / "KORVANE" / "ID_1" / "ID_1.IDX", std::ios::binary)
        << catalogue_fixture::DirectoryIndex(files);
    return base;
}

// CPU share of the program while nothing is typed.
double IdlePercent(Program& p, double seconds) {
    p.Drain();
    double cpu = p.CpuSeconds();
    auto start = Clock::now();
    while (Seconds(Clock::now() - start) < seconds) p.Read(200);
    return 100 * (p.CpuSeconds() - cpu) / Seconds(Clock::now() - start);
}

struct Latency {
    double median = -1, worst = -1;
};

// Each key in turn, written once the screen is quiet; milliseconds to the first byte of the answer.
Latency KeyLatency(Program& p, const std::vector<std::string>& keys, int rounds) {
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        p.Drain();
        auto sent = Clock::now();
        p.Send(keys[static_cast<size_t>(i) % keys.size()]);
        if (!p.Read(2000)) continue;
        ms.push_back(bench::Ms(sent, Clock::now()));
    }
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    signal(SIGPIPE, SIG_IGN);
    const fs::path machine = MakeMachine();
    Program p;
    if (!Start(p, machine)) {
        std::fprintf(stderr, "bench_idle: KORVANE.EXE did not show its main menu\n");
        return 1;
    }
    constexpr int kRounds = 30;
    const double menuIdle = IdlePercent(p, seconds);
    const Latency menuKeys = KeyLatency(p, {"\t"}, kRounds);

    p.Send("\x1bl");   // Alt+L: the disk list
    const bool listShown = p.WaitFor("Titre", 5);
    const double listIdle = listShown ? IdlePercent(p, seconds) : -1;
    const Latency listKeys = listShown ? KeyLatency(p, {"\x1b[B", "\x1b[A"}, kRounds) : Latency{};

    // Home, then Enter on the first disk and on its directory: the browser.
    bool browserShown = false;
    Latency browserKeys;
    if (listShown) {
        p.Send("\x1b[H");
        p.Drain();
        p.seen.clear();
        p.Send("\r");
        if (p.WaitFor("Chemin complet", 5)) {
            p.Drain();
            p.seen.clear();
            p.Send("\r");
            browserShown = p.WaitFor("shareware utility", 5);
        }
        if (browserShown) browserKeys = KeyLatency(p, {"\x1b[B", "\x1b[A"}, kRounds);
    }

    kill(p.pid, SIGTERM);
    waitpid(p.pid, nullptr, 0);
    std::error_code ec;
    fs::remove_all(machine, ec);

    Program echo;
    Latency echoKeys;
    if (StartEcho(echo)) echoKeys = KeyLatency(echo, {"x"}, kRounds);
    kill(echo.pid, SIGTERM);
    waitpid(echo.pid, nullptr, 0);

    auto ratio = [&](const Latency& l) { return echoKeys.median > 0 ? l.median / echoKeys.median : 0.0; };
    std::printf("baseline: %.1f s of wall time per idle wait; one-byte echo on a pty: median %.3f ms, worst %.3f ms\n",
                seconds, echoKeys.median, echoKeys.worst);
    std::printf("main menu idle: CPU %.3f %% (goal < %.1f %%); Tab to screen: median %.3f ms (%.1f x echo), "
                "worst %.1f ms\n",
                menuIdle, kIdleGoalPercent, menuKeys.median, ratio(menuKeys), menuKeys.worst);
    std::printf("disk list idle: CPU %.3f %% (goal < %.1f %%); Down to screen: median %.3f ms (%.1f x echo), "
                "worst %.1f ms\n",
                listIdle, kIdleGoalPercent, listKeys.median, ratio(listKeys), listKeys.worst);
    std::printf("browser: Down to screen: median %.3f ms (%.1f x echo), worst %.1f ms (goal: medians < %.1f ms)\n",
                browserKeys.median, ratio(browserKeys), browserKeys.worst, kKeyGoalMs);
    const bool idleMet = menuIdle < kIdleGoalPercent && listIdle < kIdleGoalPercent;
    const bool keysMet = menuKeys.median >= 0 && menuKeys.median < kKeyGoalMs && listKeys.median >= 0 &&
                         listKeys.median < kKeyGoalMs && browserKeys.median >= 0 && browserKeys.median < kKeyGoalMs;
    return listShown && browserShown && idleMet && keysMet ? 0 : 1;
}
