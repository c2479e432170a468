// The terminal's costs: bytes sent when the selection moves between two
// buttons of a main-menu-like screen, against a full repaint of it; and CPU
// used by a program idling in its key loop on a pty, against one that changes
// every cell at each poll.
//   bench_terminal [idle seconds, 10 by default]
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "dos/codepage.h"
#include "dos/keyboard.h"
#include "dos/terminal.h"
#include "dos/terminal/renderer.h"
#include "dos/video.h"

using namespace dos::literals;
using Clock = std::chrono::steady_clock;

namespace {

void Put(dos::term::Frame& f, int col, int row, uint8_t ch, uint8_t attr) {
    if (col < 0 || col >= dos::kColumns || row < 0 || row >= dos::kRows) return;
    f.cells[2 * (row * dos::kColumns + col)] = ch;
    f.cells[2 * (row * dos::kColumns + col) + 1] = attr;
}

void Text(dos::term::Frame& f, int col, int row, uint8_t attr, std::string_view cp437) {
    for (unsigned char c : cp437) Put(f, col++, row, c, attr);
}

// A desktop, a title and a status bar, a double-lined window with eight
// shadowed buttons; the selected one in its own colours.
dos::term::Frame MainMenu(int selected) {
    dos::term::Frame f;
    for (int row = 0; row < dos::kRows; ++row)
        for (int col = 0; col < dos::kColumns; ++col) Put(f, col, row, 0xB1, 0x17);
    for (int col = 0; col < dos::kColumns; ++col) {
        Put(f, col, 0, ' ', 0x70);
        Put(f, col, 24, ' ', 0x30);
    }
    Text(f, 2, 0, 0x70, "KORVANE  Catalogue de CD-ROM et de disquettes"_cp);
    Text(f, 2, 24, 0x30, "F1 Aide   Alt+X Quitter   Entrée Choisir"_cp);
    const int left = 14, top = 4, width = 52, height = 17;
    for (int row = top; row < top + height; ++row) {
        for (int col = left; col < left + width; ++col) {
            bool edgeRow = row == top || row == top + height - 1, edgeCol = col == left || col == left + width - 1;
            uint8_t ch = edgeRow && edgeCol ? (row == top ? (col == left ? 0xC9 : 0xBB) : (col == left ? 0xC8 : 0xBC))
                         : edgeRow          ? 0xCD
                         : edgeCol          ? 0xBA
                                            : ' ';
            Put(f, col, row, ch, 0x1F);
        }
        Put(f, left + width, row + 1, 0xB1, 0x08);
        Put(f, left + width + 1, row + 1, 0xB1, 0x08);
    }
    for (int col = left + 2; col < left + width + 2; ++col) Put(f, col, top + height, 0xB1, 0x08);
    Text(f, left + 18, top, 0x1E, " Menu principal "_cp);
    constexpr std::string_view kButtons[] = {"Création", "Catalogues", "Listes", "Recherche",
                                             "Traduction", "Programmes", "Réglages", "Quitter"};
    for (int i = 0; i < 8; ++i) {
        int col = left + 4 + (i % 2) * 24, row = top + 2 + (i / 2) * 3;
        uint8_t attr = i == selected ? 0x4F : 0x30, hot = i == selected ? 0x4E : 0x3E;
        std::string caption = " " + dos::Utf8ToCp437(kButtons[i]);
        caption.resize(18, ' ');
        Text(f, col, row, attr, caption);
        Put(f, col + 1, row, static_cast<uint8_t>(caption[1]), hot);
        Put(f, col + 18, row, 0xDC, 0x10);   // shadow: half blocks in black on the window's blue
        for (int k = 1; k <= 18; ++k) Put(f, col + k, row + 1, 0xDF, 0x10);
    }
    f.pointerShown = true;
    f.pointerCol = 40;
    f.pointerRow = 12;
    return f;
}

// A repaint that positions and colours every cell, as a renderer without
// any memory of the screen would send it.
size_t NaiveRepaint(const dos::term::Frame& f) {
    size_t bytes = 0;
    char buffer[64];
    for (int i = 0; i < dos::kColumns * dos::kRows; ++i) {
        auto pen = dos::term::PenFor(f.cells[2 * i + 1], f.mono);
        bytes += std::snprintf(buffer, sizeof buffer, "\x1b[%d;%dH\x1b[%d;%dm", i / 80 + 1, i % 80 + 1, pen.fg, pen.bg);
        bytes += dos::term::Glyph(f.cells[2 * i]).size();
    }
    return bytes;
}

void RenderBytes() {
    dos::term::Frame one = MainMenu(0), two = MainMenu(1);
    dos::term::Renderer renderer;
    size_t full = renderer.Render(one).size();
    size_t move = renderer.Render(two).size();
    size_t back = renderer.Render(one).size();
    size_t naive = NaiveRepaint(two);
    std::printf("naive repaint, every cell positioned and coloured: %6zu bytes (baseline)\n", naive);
    std::printf("full repaint of the main menu:                     %6zu bytes  ratio %.4f\n", full, double(full) / naive);
    std::printf("selection moves to button 2:                       %6zu bytes  ratio %.4f (%.4f of our full repaint)\n",
                move, double(move) / naive, double(move) / full);
    std::printf("selection moves back to button 1:                  %6zu bytes  ratio %.4f\n", back, double(back) / naive);
    std::printf("unchanged frame:                                   %6zu bytes\n", renderer.Render(one).size());

    constexpr int kFrames = 20000;
    auto start = Clock::now();
    size_t sink = 0;
    for (int i = 0; i < kFrames; ++i) sink += renderer.Render(i % 2 ? one : two).size();
    double changed = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
    start = Clock::now();
    for (int i = 0; i < kFrames; ++i) sink += renderer.Render(one).size();
    double same = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
    start = Clock::now();
    for (int i = 0; i < kFrames / 10; ++i) {
        renderer.Invalidate();
        sink += renderer.Render(one).size();
    }
    double whole = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / (kFrames / 10);
    std::printf("render time: full repaint %.1f us, selection move %.1f us (ratio %.3f), unchanged %.1f us (%zu)\n",
                whole, changed, changed / whole, same, sink % 10);
}

// The child: the program on the pty, polling for keys for `seconds`; with
// `busy`, every cell changes at each poll.
[[noreturn]] void PollingProgram(double seconds, bool busy) {
    if (!dos::StartTerminal({})) _exit(2);
    dos::term::Frame menu = MainMenu(0);
    dos::Video().memory = menu.cells;
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (uint8_t n = 0; Clock::now() < end; ++n) {
        if (dos::KeyPressed()) dos::ReadBiosKey();
        if (busy)
            for (int i = 0; i < dos::kVideoBytes; i += 2) dos::Video().memory[i] = static_cast<uint8_t>('A' + n % 26);
    }
    dos::StopTerminal(false);
    _exit(0);
}

struct Run {
    double cpuSeconds = 0, wallSeconds = 0;
    size_t bytes = 0;
};

Run OnPty(double seconds, bool busy) {
    int master = -1;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    auto start = Clock::now();
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) {
        std::perror("forkpty");
        std::exit(1);
    }
    if (pid == 0) PollingProgram(seconds, busy);
    Run run;
    char buffer[65536];
    int status = 0;
    rusage usage{};
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) run.bytes += static_cast<size_t>(n);
            else if (n < 0) break;   // EIO: the child has closed the pty
        }
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            pid = -1;
            break;
        }
    }
    if (pid > 0) wait4(pid, &status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    close(master);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    double idleSeconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    RenderBytes();

    Run busy = OnPty(2.0, true);
    Run idle = OnPty(idleSeconds, false);
    double busyShare = busy.cpuSeconds / busy.wallSeconds, idleShare = idle.cpuSeconds / idle.wallSeconds;
    std::printf("every cell changing at each poll:  CPU %6.2f %% over %.1f s, %zu bytes sent (baseline)\n",
                100 * busyShare, busy.wallSeconds, busy.bytes);
    std::printf("idle key loop (KeyPressed):        CPU %6.2f %% over %.1f s, %zu bytes sent  ratio %.4f  (goal < 1 %%)\n",
                100 * idleShare, idle.wallSeconds, idle.bytes, idleShare / busyShare);
    return idleShare < 0.01 ? 0 : 1;
}
