#pragma once
// The Options screen: yes/no options, the scrolling delay and the beep tone
// in a pick list that stays open while the user changes them, and the
// temporary DOS prompt on its first line.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace settings {

constexpr int kOptionLines = 14;

// The pick list's items: three digits of help topic, then the text and the
// value; a separator's text starts with "@".
std::array<std::string, kOptionLines> OptionLines(const Settings& s);

// Enter on a yes/no line (3 to 11) switches its option; other lines are left alone.
void SwitchOption(Settings& s, int line);

// The text typed for a number line (13 or 14), read as a decimal number with
// leading blanks allowed; anything else keeps the old value.
void SetNumber(Settings& s, int line, std::string_view text);

// What the two screens run that lies above the settings: the DOS prompt of
// the first Options line, and the check of the tools when Setup closes.
struct ScreenHooks {
    std::function<void()> dosShell;
    std::function<void()> checkSetup;
};

void OptionsScreen(const ScreenHooks& hooks);

}  // namespace settings
