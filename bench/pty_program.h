#pragma once
// The real KORVANE.EXE on a pty of 80 x 25, for the benchmarks that measure
// what a user sees: a machine with KORVANE installed in C:\KORVANE and its
// tools unset, the program started there, everything it writes kept, and a
// one-byte echo through a pty of the same kind as a baseline.
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"
#include "timing.h"

namespace bench {

namespace fs = std::filesystem;

// A machine whose C: holds KORVANE installed, with the default settings and no tools.
inline fs::path InstalledMachine(std::string_view prefix) {
    const fs::path base = testing_support::MakeTempDir(prefix);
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
    bool WaitFor(std::string_view text, double seconds) { return WaitFor(text, seconds, 0); }
    // The text written from byte `from` of what was seen on.
    bool WaitFor(std::string_view text, double seconds, size_t from) {
        auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (seen.find(text, from) == std::string::npos) {
            if (Clock::now() > end) return false;
            Read(50);
        }
        return true;
    }
    void Drain() {
        while (Read(150)) {
        }
    }
    // Reads until the program has been quiet for quietMs; the time of its last byte.
    Clock::time_point LastByteBeforeQuiet(int quietMs) {
        Clock::time_point last = Clock::now();
        while (Read(quietMs)) last = Clock::now();
        return last;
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
inline bool StartEcho(Program& p) {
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

// KORVANE of the machine started on a pty, up to its main menu.
inline bool Start(Program& p, const fs::path& machine) {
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

}  // namespace bench
