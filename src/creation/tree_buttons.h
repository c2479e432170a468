#pragma once
// The buttons of the tree window, beside it at column 63; the naming dialog
// opened over the tree uses the same ones, without "[V]oir".
#include <cstdint>
#include <string_view>

#include "tui/input.h"

namespace creation {

enum class TreeButton { View, Ok, Help, Quit };

void DrawTreeButton(TreeButton button);
// Clears the place of a button (the dialog has no use for "[V]oir").
void ClearTreeButton(TreeButton button);
// The hot key of the button the mouse released on, None when it was none of them.
tui::KeyCode TreeButtonClicked(bool withView);

}  // namespace creation
