// Reading a drive's tree for the creation: 5 000 directories (50 groups of
// 99, one archive in every tenth), read into tree lines with nothing drawn,
// and the whole tree window (reading, drawing, scrolling, left with Esc),
// against `find -type d` on the same host tree in the same run; and the
// same tree in an ISO 9660 image on its drive, read into lines.
//   bench_tree [directories, 5000 by default]
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "creation/tree.h"
#include "creation/tree_window.h"
#include "dos/drives.h"
#include "dos/script.h"
#include "settings/settings.h"
#include "timing.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/window.h"

using bench::BestMs;
using bench::Clock;
using bench::Ms;

namespace {

int MakeTree(const std::string& root, int directories) {
    namespace fs = std::filesystem;
    int made = 0;
    for (int g = 0; made < directories; ++g) {
        const std::string group = root + "/GROUP" + std::to_string(g);
        fs::create_directories(group);
        ++made;
        for (int d = 0; d < 99 && made < directories; ++d, ++made) {
            const std::string dir = group + "/DIR" + std::to_string(d);
            fs::create_directory(dir);
            if (made % 10 == 0) std::ofstream(dir + "/PROG" + std::to_string(d) + ".ZIP") << "PK";
            std::ofstream(dir + "/FILES.BBS") << "list";
        }
    }
    return made;
}

}  // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 5000;
    std::string pattern = (std::filesystem::temp_directory_path() / "korv-tree-bench-XXXXXX").string();
    const std::string root = mkdtemp(pattern.data());
    const int directories = MakeTree(root, wanted);
    // A directory changed within the last moment has its names read again at
    // every look-up; a disk to catalogue is older than that.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    dos::DriveConfig d;
    d.letter = 'D';
    d.root = root;
    d.readOnly = true;
    dos::SetDriveMap({d});
    dos::UseScript();
    tui::SetPalette();

    const std::string find = "find '" + root + "' -type d | wc -l";
    int found = 0;
    const double findMs = BestMs(3, [&] {
        FILE* p = popen(find.c_str(), "r");
        if (p && fscanf(p, "%d", &found) != 1) found = 0;
        if (p) pclose(p);
    });

    const auto& exts = settings::Current().decompressorExt;
    size_t lines = 0;
    const double readMs = BestMs(3, [&] {
        lines = creation::ReadDriveTree("D:", {{exts[0], exts[1], exts[2]}, {}, {}}).size();
    });

    const double windowMs = BestMs(3, [&] {
        dos::ScriptMachine& script = dos::UseScript();
        script.Idle(20 * directories).Key(27);
        tui::ResetToolkit();
        tui::MouseInit();
        std::string drive = "D:";
        creation::AnalysisKind kind = creation::AnalysisKind::Import;
        creation::ShowTreeWindow(drive, "C:\\KORVANE", kind, [](const creation::NewDisk&) {});
    });

    // The same tree as a CD image.
    const std::string image = root + ".iso";
    const std::string makeImage = "xorriso -as mkisofs -R -J -o '" + image + "' '" + root + "' >/dev/null 2>&1";
    size_t imageLines = 0;
    double imageMs = 0;
    if (std::system(makeImage.c_str()) == 0) {
        d.root = image;
        dos::SetDriveMap({d});
        imageMs = BestMs(3, [&] {
            dos::SetDriveMap({d});   // each round reads the image afresh
            imageLines = creation::ReadDriveTree("D:", {{exts[0], exts[1], exts[2]}, {}, {}}).size();
        });
        std::filesystem::remove(image);
    }

    std::printf("baseline: find -type d on %d directories: %.1f ms\n", found, findMs);
    std::printf("the same tree in an ISO 9660 image, read into %zu lines: %.1f ms (%.1f x find)\n", imageLines,
                imageMs, imageMs / findMs);
    std::printf("tree of %d directories read into %zu lines: %.1f ms (%.1f x find)\n", directories, lines, readMs,
                readMs / findMs);
    std::printf("tree window, read, drawn and left with Esc: %.1f ms (%.1f x find)\n", windowMs, windowMs / findMs);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    const bool complete = lines == static_cast<size_t>(directories) + 1 && found == directories + 1;
    return complete && windowMs < 10 * findMs ? 0 : 1;
}
