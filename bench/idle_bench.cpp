// What KORVANE.EXE costs while it waits, and how fast it answers a key: the
// real program on a pty of 80 x 25, idling on the main menu and on the disk
// list for a while each (CPU time from /proc/PID/schedstat), then the time
// from a key written to the first byte of the screen's answer: Tab on the main
// menu, Down (and Up, to come back) on the disk list and in the browser. The
// baseline of the idle share is the wall time of each wait; the baseline of a
// key is a one-byte echo through a pty of the same kind, measured the same way.
//   bench_idle [idle seconds, 10 by default]
#include <poll.h>
#include <pty.h>
#include <termios.h>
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
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kIdleGoalPercent = 0.1;
constexpr double kKeyGoalMs = 2.0;      // median, key to the first byte of the answer
constexpr int kBrowserFiles = 400;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// KORVANE installed in C:\KORVANE with its tools unset and a catalogue of 30 disks.
fs::path MakeMachine() {
    const fs::path base = testing_support::MakeTempDir("korv-idle");
    fs::create_directories(base / "C" / "KORVANE");
    fs::copy_file(KORVANE_EXE, base / "C" / "KORVANE" / "KORVANE.EXE");
    std::ofstream(base / "korvane.conf") << "C: " << (base / "C").string() << "\n";
    const std::vector<std::string> lines = {
        "V 1.4", "00/00/00", "A", "*.*", "", "/Y", "", "e -y", ".ARJ", "", "e -m -c", ".LZH", "", "-e -d -o",
        ".ZIP", "C:\\TEMP", "", "FILE_ID.DIZ DESC.SDI", "", "", "FALSE", "TRUE", "TRUE", "FALSE", "TRUE", "TRUE",
        "FALSE", "FALSE", "TRUE", "TRUE", "FALSE", "TRUE", "TRUE", "FALSE", "0", "1500", "80", "1", "1", "15", "18",
        "27 69", "27 70"};
    std::ofstream dat(base / "C" / "KORVANE" / "KORVANE.DAT", std::ios::binary);
    for (const auto& l : lines) dat << l << "\r\n";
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

struct Program {
    pid_t pid = -1;
    int master = -1;
    std::string seen;   // everything the program wrote, escapes included

    // Reads for up to ms; true when something came.
    bool Read(int ms) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char buffer[8192];
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<size_t>(n));
        return true;
    }
    bool WaitFor(std::string_view text, double seconds) {
        auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (seen.find(text) == std::string::npos) {
            if (Clock::now() > end) return false;
            Read(50);
        }
        return true;
    }
    void Drain() {
        while (Read(150)) {
        }
    }
    void Send(std::string_view keys) const { (void)!write(master, keys.data(), keys.size()); }
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
        double ns = 0;
        in >> ns;
        return ns / 1e9;
    }
};

// The baseline: a child on a pty of the same kind, in raw mode, writing back each byte it reads.
bool StartEcho(Program& p) {
    winsize ws{25, 80, 0, 0};
    p.pid = forkpty(&p.master, nullptr, nullptr, &ws);
    if (p.pid < 0) return false;
    if (p.pid == 0) {
        termios t{};
        tcgetattr(0, &t);
        cfmakeraw(&t);
        tcsetattr(0, TCSANOW, &t);
        (void)!write(1, "ready", 5);
        char c = 0;
        while (read(0, &c, 1) == 1) (void)!write(1, &c, 1);
        _exit(0);
    }
    return p.WaitFor("ready", 5);
}

bool Start(Program& p, const fs::path& machine) {
    winsize ws{25, 80, 0, 0};
    p.pid = forkpty(&p.master, nullptr, nullptr, &ws);
    if (p.pid < 0) return false;
    if (p.pid == 0) {
        fs::current_path(machine / "C" / "KORVANE");
        setenv("TERM", "xterm-256color", 1);
        setenv("KORVANE_CONF", (machine / "korvane.conf").c_str(), 1);
        execl("./KORVANE.EXE", "KORVANE.EXE", static_cast<char*>(nullptr));
        _exit(127);
    }
    return p.WaitFor("uitter", 10);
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
        ms.push_back(1000 * Seconds(Clock::now() - sent));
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
