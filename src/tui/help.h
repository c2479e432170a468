#pragma once
// The help context that every screen sets before it takes the keyboard, read
// by the "[A]ide" buttons and by the F1 hook, and the help viewer's entry.
// The context itself is Help() of the toolkit state.

namespace tui {

void SetHelpContext(int col, int row, int height, int topic);

// Shows topic with the window's top-left corner at (col, row) until the user
// closes it; returns at once for a topic outside 1..16 or while one is open.
void ShowHelp(int col, int row, int topic);
// The help of the current context, as "[A]ide" and F1 show it.
void ShowContextHelp();

}  // namespace tui
