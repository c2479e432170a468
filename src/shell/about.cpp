#include "shell/about.h"

#include <array>
#include <string_view>

#include "dos/codepage.h"
#include "settings/settings.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace shell {
namespace {

using namespace dos::literals;
using tui::Palette;

constexpr int kLeft = 14, kTop = 4, kRight = 67, kBottom = 18;

struct AboutLine {
    std::string_view text;   // bracketed parts are emphasised
    bool centred;
};

const std::array<AboutLine, 11> kLines = {{
    {"[KORVANE]   version [1.4]", true},
    {"Gestionnaire de catalogues de disques", true},
    {"", false},
    {"Catalogue de CD-ROM et de disques d'archives", false},
    {"compressées [.ZIP] [.ARJ] [.LZH] et leurs descriptions"_cp, false},
    {"", false},
    {"• [lecture] hors ligne, sans le disque"_cp, false},
    {"• [recherche] par nom ou dans les descriptions"_cp, false},
    {"• [traduction] mot à mot en français"_cp, false},
    {"• [impression] des descriptions"_cp, false},
    {"• [décompression] et copie des fichiers marqués"_cp, false},
}};

void WriteAboutText() {
    constexpr int insideLeft = kLeft + 1, insideWidth = kRight - kLeft - 1;
    int row = kTop + 2;
    for (const auto& line : kLines) {
        int col = insideLeft + 2;
        if (line.centred) col = insideLeft + (insideWidth - tui::VisibleLength(line.text)) / 2;
        tui::WriteHot(col, row++, Palette[18], Palette[19], line.text);
    }
}

}  // namespace

bool AskQuit(int col) {
    if (!settings::Current().confirmQuit) return true;
    return tui::MessageBox(4, col, "Vous quitter le programme. Confirmez.");
}

void ShowAbout(bool restore) {
    uint16_t topic = tui::helpTopic;
    tui::helpTopic = 0;
    uint8_t look = Palette[10];
    tui::OpenWindow(kLeft, kTop, kRight, kBottom, " Présentation "_cp, tui::TitlePos::TopCentre, look, look, 2, 1,
                    look, look, true, static_cast<uint8_t>(look >> 4), true);
    tui::HideMouse();
    WriteAboutText();
    tui::ShowMouse();

    tui::FlushKeyboard();
    while (!tui::KeyWaiting() && !tui::CloseBoxClicked() &&
           !tui::MouseClickIn(tui::kRightButton, 1, 1, 80, 25, true)) {
    }
    if (restore) tui::CloseWindow();
    tui::helpTopic = topic;
}

}  // namespace shell
