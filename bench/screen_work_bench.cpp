// Work that the screen shows while it goes on, measured on the real
// KORVANE.EXE on a pty, from the key that starts it to the last byte of the
// screen it ends on, with the bytes sent to the terminal:
// 1. the browser's text search over 32 767 files of five description lines,
//    with about 7 300 lines holding the text, then with a text none holds,
//    against `grep -c -i` on the same lines as plain text;
// 2. the creation's tree of a drive of 5 000 directories, then of one of
//    10 000, against `find -type d` on the same tree.
//   bench_screen_work [files, 32767 by default; 0: the trees alone] [directories, 5000 and 10000 by default]
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_fixture.h"
#include "pty_program.h"

namespace {

namespace fs = std::filesystem;
using bench::BestOf;
using bench::Clock;
using bench::Ms;
using bench::Program;
using bench::ShellMs;

constexpr int kQuietMs = 400;

// One disk of one directory of files, each with five lines of words; about
// one line in 22 holds "BBS" somewhere, in any case.
void MakeCatalogue(const fs::path& machine, int count, const fs::path& plain) {
    static const char* words[] = {"the", "game", "shareware", "version", "of", "a", "new", "Arcade", "utility",
                                  "for", "DOS", "with", "sound", "blaster", "support", "levels", "VGA", "and",
                                  "256", "colours", "editor", "Registered", "by", "mail", "1994", "players"};
    std::mt19937 rng(7);
    std::vector<catalogue_fixture::IndexedFile> files;
    std::ofstream text(plain, std::ios::binary);
    for (int f = 0; f < count; ++f) {
        char name[16];
        std::snprintf(name, sizeof name, "F%07d.ZIP", f);
        catalogue_fixture::IndexedFile file{name, static_cast<uint32_t>(1000 + f), 0x1C5C, 0x5000, 0x20, {}};
        for (int l = 0; l < 5; ++l) {
            std::string line;
            while (line.size() < 40 + rng() % 20) line += std::string(words[rng() % std::size(words)]) + ' ';
            if (rng() % 22 == 0) line += rng() % 2 ? "on our BBS" : "bbs-ready";
            text << line << '\n';
            file.lines.push_back(line);
        }
        files.push_back(std::move(file));
    }
    const fs::path dir = machine / "C" / "KORVANE";
    std::ofstream(dir / "KORVANE.IDX", std::ios::binary) << catalogue_fixture::DiskIndex(
        {{{"BENCH", "BENCH", "ID_1", "28/10/94", static_cast<uint32_t>(count)},
          {{"FILES", "", "ID_1", static_cast<int16_t>(std::min(count, 32767)), "\\FILES"}}}});
    fs::create_directories(dir / "ID_1");
    std::ofstream(dir / "ID_1" / "ID_1.IDX", std::ios::binary) << catalogue_fixture::DirectoryIndex(files);
}

// Keys, then what they bring on the screen, then the screen left to settle.
bool Step(Program& p, const std::string& keys, std::string_view text) {
    const size_t from = p.seen.size();
    p.Send(keys);
    const bool shown = p.WaitFor(text, 20, from);
    p.Drain();
    return shown;
}

struct Run {
    double ms = 1e300;
    size_t bytes = 0;
};

// keys, then the time to the last byte before the screen goes quiet.
Run Timed(Program& p, const std::string& keys) {
    p.Drain();
    const size_t before = p.seen.size();
    const auto start = Clock::now();
    p.Send(keys);
    const auto last = p.LastByteBeforeQuiet(kQuietMs);
    return {Ms(start, last), p.seen.size() - before};
}

// marks: whether the text is found, so that the search leaves marks to clear.
Run Search(Program& p, const std::string& text, bool marks) {
    Run best;
    for (int i = 0; i < 3; ++i) {
        if (!Step(p, "\x1br", "RECHERCHE")) return {};   // Alt+R: the dialog
        p.Send(text);
        Run r = Timed(p, "\r");
        if (r.ms < best.ms) best = r;
        // The marks it set cleared (Del, once confirmed), so that the next search asks nothing first.
        if (marks && Step(p, "\x1b[3~", "Confirmez")) Step(p, "\r", "");
    }
    return best;
}

void MakeTree(const fs::path& root, int directories) {
    for (int made = 0, g = 0; made < directories; ++g) {
        const fs::path group = root / ("GROUP" + std::to_string(g));
        fs::create_directories(group);
        ++made;
        for (int d = 0; d < 99 && made < directories; ++d, ++made) {
            fs::create_directory(group / ("DIR" + std::to_string(d)));
            if (made % 10 == 0) std::ofstream(group / ("DIR" + std::to_string(d)) / "PROG.ZIP") << "PK";
        }
    }
}

// The tree of the drive that stands `down` lines below C: in the picker.
Run Tree(Program& p, int down) {
    Run best;
    for (int i = 0; i < 5; ++i) {
        if (!Step(p, "\x1b" "c", "fichiers compact")) return {};   // [C]réation: the drive picker
        for (int d = 0; d < down; ++d) p.Send("\x1b[B");
        p.Drain();
        Run r = Timed(p, "\r");
        if (r.ms < best.ms) best = r;
        p.Send("\x1bq");      // [Q]uitte the tree, and the picker is gone
        p.Drain();
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 32767;
    const std::vector<int> trees = argc > 2 ? std::vector<int>{std::atoi(argv[2])} : std::vector<int>{5000, 10000};
    signal(SIGPIPE, SIG_IGN);
    setenv("LC_ALL", "C", 1);
    const fs::path machine = bench::InstalledMachine("korv-work");
    const fs::path plain = machine / "plain.txt";
    MakeCatalogue(machine, std::max(files, 1), plain);
    // D:, E:, ... one tree each.
    std::vector<fs::path> roots;
    for (size_t t = 0; t < trees.size(); ++t) {
        const char letter = static_cast<char>('D' + t);
        roots.push_back(machine / std::string(1, letter));
        MakeTree(roots.back(), trees[t]);
        std::ofstream(machine / "korvane.conf", std::ios::app)
            << letter << ": " << roots.back().string() << " readonly\n";
    }
    if (getenv("BENCH_MACHINE_ONLY")) {   // the machine left for a person to try
        std::printf("%s\n", machine.c_str());
        return 0;
    }

    // Into a file: with its output on /dev/null grep stops at the first match.
    const std::string counted = " > '" + (machine / "count.txt").string() + "'";
    const double grepMatch = BestOf(5, [&] { return ShellMs("grep -c -i BBS '" + plain.string() + "'" + counted); });
    const double grepNone = BestOf(5, [&] { return ShellMs("grep -c -i QQXZ '" + plain.string() + "'" + counted); });
    std::vector<double> finds;
    for (const fs::path& root : roots)
        finds.push_back(BestOf(5, [&] { return ShellMs("find '" + root.string() + "' -type d >/dev/null"); }));
    FILE* count = popen(("grep -c -i BBS '" + plain.string() + "'").c_str(), "r");
    int matching = 0;
    if (count && fscanf(count, "%d", &matching) != 1) matching = 0;
    if (count) pclose(count);

    Program p;
    if (!bench::Start(p, machine)) {
        std::fprintf(stderr, "KORVANE did not start\n");
        return 1;
    }
    Run match, none;
    if (files > 0) {
        // [L]ecture, the directory list, the browser with its files loaded.
        if (!Step(p, "\r", "Idx") || !Step(p, "\r", "Chemin") || !Step(p, "\r", "hercher")) {
            std::fprintf(stderr, "the browser did not open\n");
            return 1;
        }
        match = Search(p, "BBS", true);
        none = Search(p, "QQXZ", false);
        p.Send("\x1b");   // back to the directories, the disks and the main menu
        p.Drain();
        p.Send("\x1b");
        p.Drain();
        p.Send("\x1b");
        p.Drain();
    }
    std::vector<Run> treeRuns;
    for (size_t t = 0; t < trees.size(); ++t) treeRuns.push_back(Tree(p, static_cast<int>(t) + 1));
    kill(p.pid, SIGTERM);
    waitpid(p.pid, nullptr, 0);
    fs::remove_all(machine);

    bool met = true;
    if (files > 0) {
        std::printf("text search, %d files, %d matching lines: %.1f ms, %.1f KB sent; grep -c -i %.1f ms: %.2f x "
                    "(goal 2)\n",
                    files, matching, match.ms, match.bytes / 1e3, grepMatch, match.ms / grepMatch);
        std::printf("text search, no match: %.1f ms, %.1f KB sent; grep -c -i %.1f ms: %.2f x (goal 1.5)\n", none.ms,
                    none.bytes / 1e3, grepNone, none.ms / grepNone);
        met = match.ms <= 2 * grepMatch && none.ms <= 1.5 * grepNone;
    }
    for (size_t t = 0; t < trees.size(); ++t) {
        const Run& tree = treeRuns[t];
        std::printf("creation tree of %d directories: %.1f ms, %.1f KB sent; find -type d %.1f ms: %.2f x (goal 2)\n",
                    trees[t], tree.ms, tree.bytes / 1e3, finds[t], tree.ms / finds[t]);
        met = met && tree.ms <= 2 * finds[t];
    }
    return met ? 0 : 1;
}
