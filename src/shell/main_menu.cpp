/*
 * Runs the row of buttons under the desktop frame. On each pass the loop polls keys and clicks as
 * one value, maps it to a command without touching the screen, and then carries the command out.
 * The selected button and the last analysis kind live in the loop's own frame and are handed down,
 * so they last until the menu returns. Returning is how the user's wish to leave reaches the
 * caller.
 */
#include "shell/main_menu.h"

#include <array>

#include "base/run_state.h"
#include "creation/start_creation.h"
#include "dos/codepage.h"
#include "external/dos_shell.h"
#include "settings/options_screen.h"
#include "settings/setup_screen.h"
#include "shell/about.h"
#include "shell/reading.h"
#include "tui/areas.h"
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

constexpr int kButtonRow = 24;
// The sixth button, [?], is left out of the Tab cycle and is reached by its key or a click.
constexpr int kSelectableButtons = 5;

// The buttons in the order the menu polls them; the first five are the ones Tab selects.
const std::array<tui::Area, 6> kButtons = {{
    {.col = 6, .row = kButtonRow, .caption = "[L]ecture", .action = tui::key::AltL},
    {.col = 20, .row = kButtonRow, .caption = "[C]réation"_cp, .action = tui::key::AltC},
    {.col = 35, .row = kButtonRow, .caption = "[S]etup", .action = tui::key::AltS},
    {.col = 47, .row = kButtonRow, .caption = "[A]ide", .action = tui::key::AltA},
    {.col = 58, .row = kButtonRow, .caption = "[Q]uitter", .action = tui::key::AltQ},
    {.col = 72, .row = kButtonRow, .caption = "[?]", .action = tui::key::F5},
}};

tui::AreaLook Look(int selected) { return {.shadow = Palette(MainBackground1), .focus = selected}; }

void DrawButtons(int selected) { tui::DrawAreas(kButtons, Look(selected)); }

// One pass after another until a key or a click came: the key, overridden by a click.
KeyCode PollMenu(int selected) {
    for (;;) {
        const tui::AreaHit hit = tui::PollAreas(kButtons, Look(selected));
        if (hit.event.IsKey() || hit.area) return hit.value;
    }
}

// Runs what button n stands for; false when the user leaves the program.
bool ActOn(int button, creation::AnalysisKind& analysisKind) {
    // The cases are 1-based positions in kButtons, so a change in the order of the buttons must be
    // made here too, and in the 5 that MenuCommandFor returns for Esc.
    switch (button) {
    case 1: ReadCatalogue(); break;
    case 2: creation::StartCreation(base::ProgramDir(), analysisKind); break;
    case 3: settings::SetupScreen(SettingsScreenHooks()); break;
    case 4: tui::ShowContextHelp(); break;
    // AskQuit's true means leave, so it is negated: false ends the loop in RunMainMenu.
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
    // Button values are tried first; 0 means none matched, and the switch then decides.
    if (const int button = tui::AreaOfAltKey(kButtons, value); button != 0) return {MenuAction::ActOnButton, button};
    switch (value) {
    case k::Tab:
    case k::Right: return {MenuAction::Next};
    case k::Left: return {MenuAction::Previous};
    case k::Enter: return {MenuAction::ActOnSelected};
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
        // Set again on every pass, since the action just run may have left another help context.
        tui::SetHelpContext(2, 2, 19, 1);
        tui::FlushKeyboard();
        MenuCommand command = MenuCommandFor(PollMenu(selected));
        switch (command.action) {
        case MenuAction::Next:
            // Wraps past the last button: 2 gives 3, and 5 gives 5 % 5 + 1 = 1.
            selected = selected % kSelectableButtons + 1;
            DrawButtons(selected);
            break;
        case MenuAction::Previous:
            selected = selected == 1 ? kSelectableButtons : selected - 1;
            DrawButtons(selected);
            break;
        case MenuAction::ActOnSelected:
        case MenuAction::ActOnButton: {
            // A button's own key or click also moves the selection, so Enter afterwards repeats
            // that button.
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
