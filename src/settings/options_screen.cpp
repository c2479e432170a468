#include "settings/options_screen.h"

#include <cstdint>

#include "dos/codepage.h"
#include "tui/editor.h"
#include "tui/help.h"
#include "tui/message.h"
#include "tui/pick_list.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace settings {

using namespace dos::literals;
using tui::Palette;
using enum tui::Role;

namespace {

constexpr int kShellLine = 1, kDelayLine = 13, kToneLine = 14;
constexpr int kListX = 25, kListY = 4, kListWidth = 29;

// The yes/no options of lines 3 to 11.
bool Settings::*const kSwitches[] = {
    &Settings::pauseAfterDosRun, &Settings::changeDirOnExit,   &Settings::resetSearch,
    &Settings::flagCopiedTitles, &Settings::keepMarks,         &Settings::translationColour,
    &Settings::autoTranslation,  &Settings::print130Columns,   &Settings::confirmQuit,
};
constexpr int kFirstSwitch = 3;

const std::string_view kSwitchTexts[] = {
    "012 Pause dans écran DOS :  "_cp, "012 Change de répertoire :  "_cp, "012 Initialise recherche :  ",
    "012 Repère titres copiés :  "_cp, "012 Conserve le marquage :  ",     "012 Traduction   couleur :  ",
    "012 Traduction automatic :  ",    "012 Imprime 130 colonnes :  ",    "012 Quitte avec confirme :  ",
};

std::string YesNo(bool value) { return value ? "OUI" : "NON"; }

std::string Separator() { return "000@" + std::string(29, '\xC4'); }

int NumberValue(const Settings& s, int line) { return line == kDelayLine ? s.scrollDelay : s.beepTone / 10; }

void EditNumber(int line) {
    Settings& s = Current();
    std::string text = tui::IntToStrWidth(NumberValue(s, line), 3);
    tui::KeyCode ending = tui::key::None;
    // The value stands on the line at screen columns 51 to 53, inside the list window from column 26.
    tui::EditLine(26, line, 3, 3, Palette(FieldValue8), Palette(FieldValue8), ending, text);
    if (ending == tui::key::Enter) SetNumber(s, line, text);
}

}  // namespace

std::array<std::string, kOptionLines> OptionLines(const Settings& s) {
    std::array<std::string, kOptionLines> lines;
    lines[0] = std::string("012 Accés temporaire DOS :  "_cp) + "OUI";
    lines[1] = Separator();
    for (int i = 0; i < 9; ++i) lines[static_cast<size_t>(kFirstSwitch - 1 + i)] = std::string(kSwitchTexts[i]) + YesNo(s.*kSwitches[i]);
    lines[11] = Separator();
    lines[12] = std::string("012 Vitesse défilement   :  "_cp) + tui::IntToStrWidth(s.scrollDelay, 3);
    lines[13] = std::string("012 Tonalité des Beeps   :  "_cp) + tui::IntToStrWidth(s.beepTone / 10, 3);
    return lines;
}

void SwitchOption(Settings& s, int line) {
    const int i = line - kFirstSwitch;
    if (i < 0 || i >= 9) return;
    s.*kSwitches[i] = !(s.*kSwitches[i]);
}

void SetNumber(Settings& s, int line, std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return;
    text.remove_prefix(start);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) return;
    const unsigned value = static_cast<unsigned>(std::stoul(std::string(text)));
    if (line == kDelayLine && value <= 0xFFFF) s.scrollDelay = static_cast<uint16_t>(value);
    if (line == kToneLine && value * 10 <= 0xFFFF) s.beepTone = static_cast<uint16_t>(value * 10);
}

void OptionsScreen(const ScreenHooks& hooks) {
    tui::SetHelpContext(3, 2, 19, 12);
    const uint8_t window = Palette(PlainText3);
    tui::OpenWindow(2, 2, 79, 22, {.frame = tui::FrameStyle::Blank, .frameAttr = window, .closeBox = true});
    tui::StatusLine("Appuyez sur la touche F1 pour obtenir de l'aide");
    tui::ResetPickList();
    Settings& s = Current();
    for (;;) {
        const auto lines = OptionLines(s);
        for (int i = 0; i < kOptionLines; ++i) tui::SetPickItem(lines[static_cast<size_t>(i)], i + 1);
        int selected = s.optionsLine;
        tui::KeyCode ending = tui::key::None;
        const uint8_t list = Palette(ListWindow30);
        const tui::PickListLook look{.x1 = kListX, .y1 = kListY, .width = kListWidth, .maxRows = kOptionLines,
                                     .frameAttr = list, .background = static_cast<uint8_t>(list >> 4),
                                     .textAttr = list, .highlightAttr = Palette(Pressed12)};
        tui::RunPickList(look, selected, ending, false, true);
        if (ending == tui::key::Esc) break;
        if (ending != tui::key::Enter) continue;
        s.optionsLine = static_cast<uint8_t>(selected);
        if (selected == kShellLine) {
            if (hooks.dosShell) hooks.dosShell();
        } else if (selected == kDelayLine || selected == kToneLine) EditNumber(selected);
        else SwitchOption(s, selected);
        tui::SetBeepTone(s.beepTone);
    }
    tui::CloseWindow();
    tui::CloseWindow();
    tui::StatusLine("");
}

}  // namespace settings
