// Cataloguing a disk.
// 1. The full analysis of a CD of ZIP archives (20 directories of 100 by
//    default): each archive's decompressor, the PKUNZIP.EXE adapter, is run
//    for its FILE_ID.DIZ, as a creation does. Baseline, in the same run: a
//    shell loop that runs `unzip -p` on each archive for its FILE_ID.DIZ.
//    Goal: under 1.2 times the loop. The same CD as an ISO 9660 image, read
//    by the drive itself: goal under 1.2 times the CD as a directory.
// 2. The same for a CD of 300 ARJ archives made by arj, with the ARJ.EXE
//    adapter, against a shell loop of `arj e` for each FILE_ID.DIZ. The
//    adapter reads the headers and decodes the members itself: one program
//    started for each archive, as in the loop. Goal: under 1.5 times the loop.
// 3. The import of a files list of 32 767 lines and of one of 3 276, each for
//    a directory holding the archives it names. Goal: the ratio near 10
//    (under 13), as it grows with n log n, not n squared.
//   bench_creation [archives, 2000 by default]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "creation/create_disk.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/script.h"
#include "settings/settings.h"
#include "support/require_ok.h"
#include "support/zip_writer.h"
#include "timing.h"
#include "tui/input.h"
#include "tui/screen.h"

using bench::Clock;
using bench::Ms;
namespace fs = std::filesystem;

namespace {

struct Machine {
    std::string root;
    Machine() {
        std::string pattern = (fs::temp_directory_path() / "korv-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root + "/C/KORVANE");
        fs::create_directories(root + "/D");
        MapD(root + "/D");
    }
    // D: as the CD's directory, or as an image of it.
    void MapD(const std::string& host) {
        dos::DriveConfig c, d;
        c.letter = 'C';
        c.root = root + "/C";
        d.letter = 'D';
        d.root = host;
        dos::SetDriveMap({c, d});
        RequireOk(dos::SetCurrentDrive('C'), "dos::SetCurrentDrive");
        RequireOk(dos::ChangeDirectory("C:\\KORVANE"), "dos::ChangeDirectory");
    }
    ~Machine() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Reset() {
        std::error_code ec;
        fs::remove_all(root + "/C/KORVANE", ec);
        fs::create_directories(root + "/C/KORVANE");
        fs::remove_all(root + "/D", ec);
        fs::create_directories(root + "/D");
    }
};

void Fresh() {
    dos::ScriptMachine& script = dos::UseScript();
    script.graceAfterEnd = 1 << 30;
    tui::SetPalette();
    tui::MouseInit();
}

double CreateDisk(const std::string& start, const std::string& list = "",
                  creation::AnalysisKind kind = creation::AnalysisKind::Import) {
    auto begin = Clock::now();
    creation::CreateDisk({"C:\\KORVANE", start, "BENCH", "", "01/01/95", list, kind});
    return Ms(begin, Clock::now());
}

// The archives of the CD, made once.
void MakeCd(Machine& m, int archives) {
    m.Reset();
    const int perDir = 100;
    for (int i = 0; i < archives; ++i) {
        std::string dir = m.root + "/D/DIR" + std::to_string(i / perDir);
        fs::create_directories(dir);
        std::string diz = "PROGRAM " + std::to_string(i) + " v1.0 - a shareware utility\r\n"
                          "with a few lines of description\r\nfor the catalogue.\r\n";
        std::ofstream(dir + "/P" + std::to_string(i) + ".ZIP", std::ios::binary)
            << zip_writer::Archive({{"FILE_ID.DIZ", diz}, {"P.EXE", std::string(20000, 'x')}, {"README.TXT", "r"}});
    }
}

// The same archives made by arj, in directories of 100.
void MakeArjCd(Machine& m, int archives) {
    m.Reset();
    const std::string work = m.root + "/C/ARJSRC";
    fs::create_directories(work);
    std::ofstream(work + "/P.EXE", std::ios::binary) << std::string(20000, 'x');
    std::ofstream(work + "/README.TXT", std::ios::binary) << "r";
    for (int i = 0; i < archives; ++i) {
        std::string dir = m.root + "/D/DIR" + std::to_string(i / 100);
        fs::create_directories(dir);
        std::ofstream(work + "/FILE_ID.DIZ", std::ios::binary)
            << "PROGRAM " << i << " v1.0 - a shareware utility\r\nwith a few lines of description\r\nfor the catalogue.\r\n";
        std::string make = "cd '" + work + "' && arj a -y -i '" + dir + "/P" + std::to_string(i) +
                           ".ARJ' FILE_ID.DIZ P.EXE README.TXT >/dev/null";
        if (std::system(make.c_str()) != 0) std::fprintf(stderr, "arj could not make an archive\n");
    }
    fs::remove_all(work);
}

double Loop(const std::string& script) {
    auto begin = Clock::now();
    if (std::system(script.c_str()) != 0) std::fprintf(stderr, "the baseline loop failed\n");
    return Ms(begin, Clock::now());
}

double ArjLoop(Machine& m) {
    const std::string scratch = m.root + "/C/SCRATCH";
    fs::create_directories(scratch);
    return Loop("cd '" + scratch + "' && for f in '" + m.root + "'/D/*/*.ARJ; do arj e -y \"$f\" FILE_ID.DIZ >/dev/null; done");
}

double UnzipLoop(Machine& m) {
    return Loop("cd '" + m.root + "/D' && for f in */*.ZIP; do unzip -p \"$f\" FILE_ID.DIZ >/dev/null; done");
}

// The full analysis of D: with the adapter of the slot (0 ARJ, 2 ZIP).
double FullAnalysis(Machine& m, const std::string& adapters, int slot, const std::string& adapter) {
    std::error_code ec;
    fs::remove_all(m.root + "/C/KORVANE", ec);
    fs::create_directories(m.root + "/C/KORVANE");
    settings::Settings& s = settings::Current();
    s = settings::Defaults('C');
    s.pauseAfterDosRun = false;
    s.decompressorPath[slot] = "C:\\DOS\\" + adapter;
    fs::create_directories(m.root + "/C/DOS");
    fs::copy_file(adapters + "/" + adapter, m.root + "/C/DOS/" + adapter, fs::copy_options::overwrite_existing);
    Fresh();
    return CreateDisk("D:", "", creation::AnalysisKind::Full);
}

double Import(Machine& m, int lines) {
    m.Reset();
    std::string dir = m.root + "/D/FILES";
    fs::create_directories(dir);
    std::ofstream list(dir + "/FILES.BBS", std::ios::binary);
    // Names in an order that is not sorted, as lists by date are.
    for (int i = 0; i < lines; ++i) {
        int n = static_cast<int>((i * 7919L) % lines);
        char name[16];
        std::snprintf(name, sizeof name, "F%07d.ZIP", n);
        std::ofstream(dir + "/" + name);
        list << name << "  " << 1000 + n << "  01-02-95  A program numbered " << n << "\r\n";
    }
    list.close();
    settings::Settings& s = settings::Current();
    s = settings::Defaults('C');
    s.pauseAfterDosRun = false;
    s.importMarginColumn = 30;
    s.importMarginRow = 1;
    Fresh();
    return CreateDisk("D:\\FILES", "D:\\FILES\\FILES.BBS");
}

// The ratio of an analysis to its baseline loop, after printing both.
double Report(const char* kind, int archives, double full, const char* baseline, double loop, double goal) {
    std::printf("full analysis of %d %s archives: %.0f ms (%.2f ms an archive); baseline %s loop: "
                "%.0f ms (%.2f ms an archive); %.2f x the loop (goal < %.1f)\n",
                archives, kind, full, full / archives, baseline, loop, loop / archives, full / loop, goal);
    return full / loop;
}

}  // namespace

int main(int argc, char** argv) {
    const int archives = argc > 1 ? std::atoi(argv[1]) : 2000;
    Machine m;
    // The machine is shared: rounds alternate, and the best of each counts.
    const int rounds = 3;
    double loop = 1e300, full = 1e300;
    MakeCd(m, archives);
    const std::string image = m.root + "/CD.ISO";
    const std::string makeImage = "xorriso -as mkisofs -R -J -o '" + image + "' '" + m.root + "/D' >/dev/null 2>&1";
    const bool imaged = std::system(makeImage.c_str()) == 0;
    double fromImage = 1e300;
    for (int r = 0; r < rounds; ++r) {
        loop = std::min(loop, UnzipLoop(m));
        full = std::min(full, FullAnalysis(m, KORVANE_BINARY_DIR "/dostools", 2, "PKUNZIP.EXE"));
        if (!imaged) continue;
        m.MapD(image);
        fromImage = std::min(fromImage, FullAnalysis(m, KORVANE_BINARY_DIR "/dostools", 2, "PKUNZIP.EXE"));
        m.MapD(m.root + "/D");
    }
    const double zip = Report("ZIP", archives, full, "`unzip -p`", loop, 1.2);
    std::printf("the same CD as an ISO 9660 image: %.0f ms; %.2f x the CD as a directory (goal < 1.2)\n", fromImage,
                fromImage / full);
    const int arjArchives = 300;
    MakeArjCd(m, arjArchives);
    double arjLoop = 1e300, arjFull = 1e300;
    for (int r = 0; r < rounds; ++r) {
        arjLoop = std::min(arjLoop, ArjLoop(m));
        arjFull = std::min(arjFull, FullAnalysis(m, KORVANE_BINARY_DIR "/dostools", 0, "ARJ.EXE"));
    }
    const double arj = Report("ARJ", arjArchives, arjFull, "`arj e`", arjLoop, 1.5);
    double big = 1e300, small = 1e300;
    for (int r = 0; r < rounds; ++r) {
        big = std::min(big, Import(m, 32767));
        small = std::min(small, Import(m, 3276));
    }
    std::printf("import of a files list: 32 767 lines in %.0f ms, 3 276 lines in %.0f ms; ratio %.1f (goal near 10)\n",
                big, small, big / small);
    return zip < 1.2 && arj < 1.5 && fromImage < 1.2 * full && big / small < 13 ? 0 : 1;
}
