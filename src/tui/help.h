#pragma once
// The help context that every screen sets before it takes the keyboard, read
// by the "[A]ide" buttons and by the F1 hook, and the help viewer's entry.
#include <cstdint>

namespace tui {

extern uint16_t helpTopic;     // 1..16; 0 means no help
extern uint8_t helpCol, helpRow;
extern uint8_t helpRows;       // most text rows the window shows
extern uint16_t helpRepeat;    // ms between scroll steps while an arrow is held
extern bool helpOpen;

void SetHelpContext(int col, int row, int height, int topic);

// Shows topic with the window's top-left corner at (col, row) until the user
// closes it; returns at once for a topic outside 1..16 or while one is open.
void ShowHelp(int col, int row, int topic);

}  // namespace tui
