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
using enum tui::Role;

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
        tui::WriteHot(col, row++, Palette(InfoText18), Palette(InfoHot19), line.text);
    }
}

}  // namespace

bool AskQuit(int col) {
    if (!settings::Current().confirmQuit) return true;
    return tui::MessageBox(tui::BoxKind::ConfirmAt, col, "Vous quitter le programme. Confirmez.");
}

void ShowAbout(bool restore) {
    const int topic = tui::Help().topic;
    tui::Help().topic = 0;
    tui::OpenWindow(kLeft, kTop, kRight, kBottom,
                    {.frame = tui::FrameStyle::Double, .frameInactive = tui::FrameStyle::Single,
                     .frameAttr = Palette(Dialog10), .title = " Présentation "_cp, .shadow = true, .closeBox = true});
    tui::HideMouse();
    WriteAboutText();
    tui::ShowMouse();

    tui::FlushKeyboard();
    while (!tui::KeyWaiting() && !tui::CloseBoxClicked() &&
           !tui::MouseClickIn(tui::kRightButton, 1, 1, 80, 25, true)) {
    }
    if (restore) tui::CloseWindow();
    tui::Help().topic = topic;
}

}  // namespace shell
