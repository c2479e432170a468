#include "shell/main_menu.h"

#include <array>
#include <string_view>

#include "base/run_state.h"
#include "creation/start_creation.h"
#include "dos/codepage.h"
#include "external/dos_shell.h"
#include "settings/options_screen.h"
#include "settings/setup_screen.h"
#include "shell/about.h"
#include "shell/reading.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/screen.h"

namespace shell {
namespace {

using namespace dos::literals;
using tui::KeyCode;
using tui::Palette;
using enum tui::Role;

struct MenuButton {
    std::string_view caption;
    int column;
    KeyCode clickValue;
};

constexpr int kButtonRow = 24;
constexpr int kSelectableButtons = 5;

const std::array<MenuButton, 6> kButtons = {{
    {"[L]ecture", 6, tui::key::AltL},
    {"[C]réation"_cp, 20, tui::key::AltC},
    {"[S]etup", 35, tui::key::AltS},
    {"[A]ide", 47, tui::key::AltA},
    {"[Q]uitter", 58, tui::key::AltQ},
    {"[?]", 72, tui::key::F5},
}};

void DrawButtons(int selected) {
    for (int i = 0; i < static_cast<int>(kButtons.size()); ++i) {
        const auto& b = kButtons[i];
        uint8_t attr = tui::ButtonRowAttr(selected, i + 1);
        tui::DrawButton(b.column, kButtonRow, Palette(MainBackground1), attr, Palette(Pressed12), b.caption);
    }
}

// One pass of the poll: a key byte if one is waiting, then a click on a button,
// which overrides the key. Repeats until something arrived.
KeyCode PollMenu(int selected) {
    for (;;) {
        KeyCode value = tui::key::None;
        bool got = false;
        if (tui::KeyWaiting()) {
            value = tui::ReadKeyCode();
            got = true;
        }
        for (int i = 0; i < static_cast<int>(kButtons.size()); ++i) {
            const auto& b = kButtons[i];
            uint8_t attr = tui::ButtonRowAttr(selected, i + 1);
            if (tui::ButtonClicked(tui::kLeftButton, b.column, kButtonRow, Palette(MainBackground1), attr,
                                   Palette(Pressed12), b.caption)) {
                value = b.clickValue;
                got = true;
            }
        }
        if (got) return value;
    }
}

// Runs what button n stands for; false when the user leaves the program.
bool ActOn(int button, creation::AnalysisKind& analysisKind) {
    switch (button) {
    case 1: ReadCatalogue(); break;
    case 2: creation::StartCreation(base::ProgramDir(), analysisKind); break;
    case 3: settings::SetupScreen(SettingsScreenHooks()); break;
    case 4: tui::ShowContextHelp(); break;
    case 5: return !AskQuit(20);
    }
    return true;
}

}  // namespace

settings::ScreenHooks SettingsScreenHooks() {
    return {.dosShell = external::RunDosShell, .checkSetup = [] { external::CheckSetup(); }};
}

MenuCommand MenuCommandFor(KeyCode value) {
    namespace k = tui::key;
    switch (value) {
    case k::Tab:
    case k::Right: return {MenuAction::Next};
    case k::Left: return {MenuAction::Previous};
    case k::Enter: return {MenuAction::ActOnSelected};
    case k::AltL: return {MenuAction::ActOnButton, 1};
    case k::AltC: return {MenuAction::ActOnButton, 2};
    case k::AltS: return {MenuAction::ActOnButton, 3};
    case k::AltA: return {MenuAction::ActOnButton, 4};
    case k::AltQ:
    case k::AltW:
    case k::Esc: return {MenuAction::ActOnButton, 5};
    case k::AltZ:
    case k::F5: return {MenuAction::About};
    case k::AltI: return {MenuAction::Options};
    default: return {};
    }
}

void RunMainMenu() {
    int selected = 1;
    // The naming dialog offers the analysis chosen last, for the whole run.
    creation::AnalysisKind analysisKind = creation::AnalysisKind::Import;
    tui::StatusLine("");
    DrawButtons(selected);
    for (;;) {
        tui::SetHelpContext(2, 2, 19, 1);
        tui::FlushKeyboard();
        MenuCommand command = MenuCommandFor(PollMenu(selected));
        switch (command.action) {
        case MenuAction::Next:
            selected = selected % kSelectableButtons + 1;
            DrawButtons(selected);
            break;
        case MenuAction::Previous:
            selected = selected == 1 ? kSelectableButtons : selected - 1;
            DrawButtons(selected);
            break;
        case MenuAction::ActOnSelected:
        case MenuAction::ActOnButton: {
            if (command.action == MenuAction::ActOnButton) selected = command.button;
            DrawButtons(selected);
            if (!ActOn(selected, analysisKind)) return;
            tui::StatusLine("");
            DrawButtons(selected);
            break;
        }
        case MenuAction::About: ShowAbout(true); break;
        case MenuAction::Options:
            settings::OptionsScreen(SettingsScreenHooks());
            DrawButtons(selected);
            break;
        case MenuAction::Nothing: break;
        }
    }
}

}  // namespace shell
