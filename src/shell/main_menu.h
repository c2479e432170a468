#pragma once
#include "settings/options_screen.h"
#include "tui/input.h"

namespace shell {

// What a key or click value does in the main menu.
enum class MenuAction { Nothing, Next, Previous, ActOnSelected, ActOnButton, About, Options };

struct MenuCommand {
    MenuAction action = MenuAction::Nothing;
    int button = 0;   // for ActOnButton: 1 to 5
};

MenuCommand MenuCommandFor(tui::KeyCode value);

// The Setup and Options screens run the external subsystem's DOS prompt and
// tool check, which lie above them.
settings::ScreenHooks SettingsScreenHooks();

// The main menu's loop; returns when the user leaves the program.
void RunMainMenu();

}  // namespace shell
