// korvshow_capture DEMO_DIR OUT.cpp [TEXT_DIR]: walks the catalogue manager's
// road on the scripted machine over the demo's sample CD (C: and D: of
// DEMO_DIR), takes a picture of video memory at each stop, and writes the
// slide show's memory area with those pages as a C++ source. With TEXT_DIR,
// each page is also written there as UTF-8 text, for a person to look at.
#include <array>
#include <span>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos/backend.h"
#include "dos/codepage.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/keyboard.h"
#include "dos/mouse.h"
#include "dos/video.h"
#include "shell/desktop.h"
#include "shell/program.h"
#include "slideshow/area.h"
#include "tui/dos_services.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/window.h"

namespace {

using namespace dos::literals;
using slideshow::Page;

struct CaptureEnded {};

// Video memory as UTF-8 lines.
std::string ScreenText(std::span<const uint8_t> cells) {
    std::string text;
    for (int row = 0; row < dos::kRows; ++row) {
        std::string line;
        for (int col = 0; col < dos::kColumns; ++col) line += static_cast<char>(cells[(row * dos::kColumns + col) * 2]);
        text += dos::Cp437ToUtf8(line) + "\n";
    }
    return text;
}

// The scripted machine of the capture: keys go in once the screen shows what
// the previous step waits for, and pictures are taken at the named stops.
class CaptureMachine : public dos::Backend {
public:
    struct Step {
        enum class Kind { Key, WaitFor, Answer, Settle, Shot } kind;
        dos::BiosKey key{};
        uint8_t shift = 0;
        std::string text;   // CP437: what the screen must show
        std::string prompt; // Answer: the key goes in each time the screen shows this
        int page = 0;
    };
    std::vector<Step> steps;
    std::array<Page, slideshow::kPages>* pages = nullptr;

    bool Pump(int waitMs) override {
        now_ += waitMs > 0 ? waitMs : 1;
        if (next_ == steps.size()) throw CaptureEnded{};
        Step& step = steps[next_];
        switch (step.kind) {
        case Step::Kind::WaitFor:
            if (!ScreenShows(step.text)) {
                WaitedOnceMore(step);
                return false;
            }
            break;
        case Step::Kind::Answer:
            // A run of screens that each wait for the same key, until the screen shows text.
            if (!ScreenShows(step.text)) {
                WaitedOnceMore(step);
                if (waited_ % kSettlePolls == 0 && ScreenShows(step.prompt)) {
                    dos::PushKey(step.key, step.shift);
                    return true;
                }
                return false;
            }
            break;
        case Step::Kind::Settle:
            // A screen draws in several polls: let it finish before the picture.
            if (++waited_ < kSettlePolls) return false;
            break;
        case Step::Kind::Shot:
            std::copy(dos::Video().memory.begin(), dos::Video().memory.end(), (*pages)[step.page - 1].begin());
            break;
        case Step::Kind::Key:
            dos::PushKey(step.key, step.shift);
            break;
        }
        waited_ = 0;
        ++next_;
        return step.kind == Step::Kind::Key;
    }
    uint64_t Milliseconds() override { return now_; }
    void Sleep(int ms) override { now_ += ms > 0 ? ms : 0; }
    void Beep(int, int) override {}
    void Wall(int64_t& seconds, int& hundredths) override {
        seconds = 852'000'000 + static_cast<int64_t>(now_ / 1000);   // a day of 1996
        hundredths = static_cast<int>(now_ / 10 % 100);
    }

private:
    static constexpr int kPatience = 200'000, kSettlePolls = 200;
    void WaitedOnceMore(const Step& step) {
        if (++waited_ > kPatience)
            throw std::runtime_error("the screen never showed \"" + dos::Cp437ToUtf8(step.text) + "\"; it showed:\n" +
                                     ScreenText(dos::Video().memory));
    }
    static bool ScreenShows(const std::string& text) {
        std::string screen;
        for (int i = 0; i < dos::kVideoBytes; i += 2) screen += static_cast<char>(dos::Video().memory[i]);
        return screen.find(text) != std::string::npos;
    }
    size_t next_ = 0;
    int waited_ = 0;
    uint64_t now_ = 1'000'000;
};

// The road, written as a user walks it.
class Road {
public:
    explicit Road(CaptureMachine& m) : m_(m) {}
    Road& Key(uint8_t ch, uint8_t scan = 0) { return Add({.kind = Kind::Key, .key = {ch, scan}}); }
    Road& Extended(uint8_t scan) { return Key(0, scan); }
    Road& Repeat(int times, uint8_t scan) {
        while (times-- > 0) Extended(scan);
        return *this;
    }
    Road& Type(std::string_view text) {
        for (unsigned char c : text) Key(c);
        return *this;
    }
    Road& WaitFor(std::string_view cp437) { return Add({.kind = Kind::WaitFor, .text = std::string(cp437)}); }
    Road& AnswerUntil(std::string_view prompt, uint8_t ch, std::string_view cp437) {
        return Add({.kind = Kind::Answer, .key = {ch, 0}, .text = std::string(cp437), .prompt = std::string(prompt)});
    }
    Road& Shot(int page) {
        Add({.kind = Kind::Settle});
        return Add({.kind = Kind::Shot, .page = page});
    }

private:
    using Kind = CaptureMachine::Step::Kind;
    Road& Add(CaptureMachine::Step step) {
        m_.steps.push_back(std::move(step));
        return *this;
    }
    CaptureMachine& m_;
};

void WalkTheRoad(Road& road) {
    namespace k = tui::key;
    road.WaitFor("Lecture").Shot(2);                                   // the main menu
    road.Extended(k::AltC).WaitFor(" D:").Extended(k::Down).Key(k::Enter);
    road.WaitFor("Sélectionnez le répertoire"_cp).Repeat(7, k::Up).Shot(3);              // the directory tree
    road.Key(k::Enter).WaitFor("Nom    :").Type("Shareware CD volume 1").Shot(4);   // naming the disk
    road.Key(k::Enter).Extended(k::AltN).Extended(k::AltO);
    road.WaitFor("APPUYEZ SUR RETURN").Shot(5);                           // the analysis
    road.AnswerUntil("APPUYEZ SUR RETURN", k::Enter, "Lecture");
    road.Extended(k::AltL).WaitFor("SHAREWARE CD").Shot(6);      // the disk list
    road.Key(k::Enter).WaitFor("Chemin complet").Shot(7);                      // the directory list
    road.Key(k::Enter).WaitFor("ASTROPOD").Shot(8);                                      // the browser
    road.Extended(k::AltT).Shot(9);                                                      // translated
    road.Extended(k::AltT).Extended(k::AltR).Shot(10).Key(k::Esc);                       // the search dialog
    road.Key(k::Space).Extended(k::AltD).Shot(11).Key(k::Esc);                           // the decompression dialog
    road.Extended(k::F1).Shot(12).Key(k::Esc);                                           // the help
    road.AnswerUntil("Aide", k::Esc, "Lecture");
    road.Extended(k::AltI).Shot(13).Key(k::Esc).WaitFor("Lecture");                      // Options
    road.Extended(k::AltS).Shot(14).Key(k::Esc).WaitFor("Lecture");                      // Setup
}

// Page 1: the catalogue manager presented, on its own desktop.
void DrawTitlePage() {
    using tui::Palette;
    using enum tui::Role;
    shell::DrawDesktop();
    tui::OpenWindow(12, 4, 69, 20, {.frame = tui::FrameStyle::Double, .frameAttr = Palette(Dialog10),
                                    .title = " KORVANE ", .shadow = true});
    const std::array<std::string_view, 13> lines = {
        "[KORVANE]   version [1.4]",
        "",
        "Le gestionnaire de catalogues de vos CD-ROM",
        "et de vos disques d'archives compressées"_cp,
        "",
        "Cataloguez un disque une fois, puis consultez",
        "ses répertoires et les descriptions FILE_ID.DIZ"_cp,
        "de ses archives sans le disque : recherchez,",
        "traduisez en français, imprimez, décompactez."_cp,
        "",
        "Les pages suivantes montrent ses écrans."_cp,
        "",
        "[Pg Suiv] page suivante   [Echap] quitter",
    };
    int row = 6;
    for (std::string_view line : lines) {
        int col = 13 + (56 - tui::VisibleLength(line)) / 2;
        tui::WriteHot(col, row++, Palette(InfoText18), Palette(InfoHot19), line);
    }
}

void WriteAreaSource(const std::vector<uint8_t>& area, const std::string& path) {
    std::ofstream out(path);
    out << "// Made by korvshow_capture from the catalogue manager's screens: do not edit.\n"
           "#include \"slideshow/program_area.h\"\n\nnamespace slideshow {\n\n"
           "uint8_t programArea[kAreaBytes] = {";
    size_t last = area.size();
    while (last > 0 && area[last - 1] == 0) --last;
    for (size_t i = 0; i < last; ++i) out << (i % 24 == 0 ? "\n" : "") << int(area[i]) << ',';
    out << "\n};\n\n}  // namespace slideshow\n";
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WritePageText(const Page& page, const std::string& path) { std::ofstream(path) << ScreenText(page); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: korvshow_capture DEMO_DIR OUT.cpp [TEXT_DIR]\n", stderr);
        return 2;
    }
    const std::string demo = argv[1];
    std::array<Page, slideshow::kPages> pages{};
    try {
        dos::SetDriveMap({{.letter = 'C', .root = demo + "/C"},
                          {.letter = 'D', .root = demo + "/D", .label = "SHAREWARE01", .readOnly = true}});
        auto machine = std::make_unique<CaptureMachine>();
        CaptureMachine& capture = *machine;
        capture.pages = &pages;
        dos::SetMachine(std::move(machine));
        dos::Mouse().installed = false;
        tui::ResetToolkit();

        tui::DetectDisplay();
        tui::SetPalette();
        DrawTitlePage();
        std::copy(dos::Video().memory.begin(), dos::Video().memory.end(), pages[0].begin());
        tui::CloseWindow();

        Road road(capture);
        WalkTheRoad(road);
        if (dos::SetCurrentDrive('C') != dos::kOk || dos::ChangeDirectory("C:\\") != dos::kOk)
            throw std::runtime_error("the demo machine has no drive C:");
        try {
            shell::RunSession("C:\\KORVANE\\KORVANE.EXE", {});
        } catch (const CaptureEnded&) {
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvshow_capture: %s\n", e.what());
        return 1;
    }
    WriteAreaSource(slideshow::InitialArea(pages), argv[2]);
    if (argc > 3)
        for (int n = 1; n <= slideshow::kPages; ++n)
            WritePageText(pages[n - 1], std::string(argv[3]) + "/page" + std::to_string(n) + ".txt");
    return 0;
}
