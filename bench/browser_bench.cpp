// The file browser on a directory of 32 767 files with 10-line descriptions:
// the time to the first page and to the end of the loading, against reading
// the whole file once in the same run; the memory the list takes per file;
// and the bytes sent to the terminal for one move down, one move down that
// scrolls the list, one PgDn, and one step of the mouse wheel over the list
// (three files down, scrolling the list, and three up within the page).
//   bench_browser [files, 32767 by default]
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/browse_logic.h"
#include "browser/browser.h"
#include "catalogue/records.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/mouse.h"
#include "dos/script.h"
#include "dos/terminal/renderer.h"
#include "dos/video.h"
#include "support/require_ok.h"
#include "timing.h"
#include "tui/input.h"
#include "tui/state.h"

using bench::Clock;
using bench::Ms;

namespace {

constexpr int kLines = 10;

// A line of words that differ from one file to the next, as real descriptions do.
std::string Words(int r, int i) {
    static const char* kWords[] = {"utilitaire", "disque", "archive", "shareware", "programme", "fichiers",
                                   "version", "graphique", "compression", "texte", "jeu", "editeur",
                                   "sauvegarde", "musique", "couleur", "imprimante", "clavier", "souris"};
    std::string line;
    unsigned seed = static_cast<unsigned>(r * 7919 + i * 104729);
    while (line.size() < 60) {
        seed = seed * 1103515245u + 12345u;
        line += kWords[(seed >> 16) % (sizeof kWords / sizeof *kWords)];
        line += ' ';
    }
    return line;
}

// A directory index file of n files, each with ten lines of about 65 characters.
std::string DirectoryIndex(int n) {
    std::string bytes;
    auto put = [&](const auto& block) { bytes.append(block.begin(), block.end()); };
    catalogue::IndexHeader header;
    header.entryCount = static_cast<uint16_t>(n);
    put(catalogue::Encode(header));
    uint32_t P = catalogue::FileRecordOffset(static_cast<uint32_t>(n));
    std::string area;
    for (int r = 0; r < n; ++r) {
        catalogue::FileRecord file;
        char name[16];
        std::snprintf(name, sizeof name, "F%07d.ZIP", r + 1);
        file.name = name;
        file.size = 1000 + r;
        file.dateTime = (((1994 - 1980) << 9 | 10 << 5 | 28) << 16) | (21 << 11 | 23 << 5);
        file.attributes = 0x20;
        file.descriptionOffset = static_cast<int32_t>(P);
        file.lineCount = kLines;
        put(catalogue::Encode(file, static_cast<uint32_t>(r)));
        for (int i = 0; i < kLines; ++i) {
            std::string line = Words(r, i);
            const auto length = static_cast<uint8_t>(line.size());
            catalogue::ScrambleLine(line, P);
            area += static_cast<char>(length);
            area += line;
            P += 1 + length;
        }
    }
    return bytes + area;
}

// Baseline: the whole file read once.
double ReadOnce(const std::string& path) {
    auto start = Clock::now();
    std::string contents;
    RequireOk(dos::ReadWholeFile(path, contents), "dos::ReadWholeFile");
    volatile size_t sink = contents.size();
    (void)sink;
    return Ms(start, Clock::now());
}

struct LoadFigures {
    double firstPage = 0, loaded = 0;
    size_t heapBytes = 0;
    int files = 0;
};

// The loading as the browser does it, drawing the first page as the files arrive.
LoadFigures Load(const std::string& path) {
    LoadFigures f;
    browser::BrowserState& state = browser::State();
    state = browser::BrowserState{};
    const size_t heapBefore = mallinfo2().uordblks;
    auto start = Clock::now();
    browser::OpenIndexFile(state, path);
    int nextRow = browser::kTopRow;
    browser::LoadFiles(state, true, [&](int count) {
        if (nextRow > browser::kBottomRow) return;
        browser::DrawLine(count - 1, nextRow++, false);
        if (nextRow > browser::kBottomRow) f.firstPage = Ms(start, Clock::now());
    });
    f.loaded = Ms(start, Clock::now());
    f.heapBytes = mallinfo2().uordblks - heapBefore;
    f.files = state.Count();
    state = browser::BrowserState{};
    return f;
}

// The script twin that renders video memory for a terminal at every poll, as
// the terminal backend does, and notes the bytes sent so far at each key.
class RenderingScript : public dos::ScriptMachine {
public:
    bool Pump(int waitMs) override {
        sent += renderer.Render(dos::term::CaptureFrame(dos::Video(), dos::Mouse())).size();
        const bool input = ScriptMachine::Pump(waitMs);
        if (input) atKey.push_back(sent);
        return input;
    }
    dos::term::Renderer renderer;
    size_t sent = 0;
    std::vector<size_t> atKey;
};

struct MoveBytes {
    size_t down = 0, scrollingDown = 0, pageDown = 0, wheelDown = 0, wheelUp = 0;
};

MoveBytes BytesPerMove(const std::string& path) {
    dos::UseScript();
    auto owned = std::make_unique<RenderingScript>();
    RenderingScript& script = *owned;
    dos::SetMachine(std::move(owned));
    tui::ResetToolkit();
    tui::MouseInit();
    tui::ShowMouse();
    constexpr int kSettle = 400;   // polls: the move and the description drawn
    namespace key = tui::key;
    script.Idle(kSettle)
        .Extended(key::Down, 0, kSettle)
        .Extended(key::PgDn, 0, kSettle)
        .Extended(key::Down, 0, kSettle)
        .Wheel(8, 12, 1, kSettle)
        .Wheel(8, 12, -1, kSettle)
        .Keys("\x1B");
    browser::OpenBrowser(path, "D:\\FILES", {});
    MoveBytes m;
    if (script.atKey.size() >= 6) {
        m.down = script.atKey[1] - script.atKey[0];
        m.pageDown = script.atKey[2] - script.atKey[1];
        m.scrollingDown = script.atKey[3] - script.atKey[2];
        m.wheelDown = script.atKey[4] - script.atKey[3];
        m.wheelUp = script.atKey[5] - script.atKey[4];
    }
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 32767;

    std::string pattern = (std::filesystem::temp_directory_path() / "korv-bench-XXXXXX").string();
    std::string root = mkdtemp(pattern.data());
    const std::string bytes = DirectoryIndex(files);
    std::ofstream(root + "/ID_1.IDX", std::ios::binary) << bytes;
    dos::DriveConfig c;
    c.letter = 'C';
    c.root = root;
    dos::SetDriveMap({c});
    const std::string path = "C:\\ID_1.IDX";

    dos::UseScript();
    tui::ResetToolkit();
    double baseline = ReadOnce(path);
    LoadFigures load = Load(path);
    baseline = std::min(baseline, ReadOnce(path));
    const MoveBytes moves = BytesPerMove(path);

    std::printf("baseline: the directory index file (%zu bytes) read once: %.2f ms\n", bytes.size(), baseline);
    std::printf("browser, %d files: first page after %.3f ms (%.4f x baseline), loaded after %.2f ms (%.2f x baseline)\n",
                load.files, load.firstPage, load.firstPage / baseline, load.loaded, load.loaded / baseline);
    std::printf("memory: %.1f bytes per file on the heap (a record is %zu bytes)\n",
                double(load.heapBytes) / load.files, sizeof(catalogue::FileRecord));
    // What no renderer can save: the pane cells that differ between the first two descriptions.
    int paneCells = 0;
    for (int i = 0; i < kLines; ++i) {
        const std::string a = Words(0, i), b = Words(1, i);
        for (size_t k = 0; k < static_cast<size_t>(browser::kPaneWidth); ++k)
            paneCells += (k < a.size() ? a[k] : ' ') != (k < b.size() ? b[k] : ' ');
    }
    std::printf("terminal bytes: move down %zu (aim < 500; %d of the pane's cells change with the description), "
                "move down that scrolls the list %zu, PgDn %zu\n",
                moves.down, paneCells, moves.scrollingDown, moves.pageDown);
    std::printf("terminal bytes: one wheel step over the list, down three files scrolling it %zu, up three within the page %zu\n",
                moves.wheelDown, moves.wheelUp);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return load.files == files && load.firstPage < load.loaded && moves.down > 0 && moves.wheelDown > 0 ? 0 : 1;
}
