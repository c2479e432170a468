#pragma once
// The line editor: one text edited in place on one row of the current window,
// in a field that scrolls sideways. The first printable key replaces the old
// value; Esc, a right click or the close box gives it back; Enter or a left
// click elsewhere accepts.
#include <cstdint>
#include <string>

#include "tui/input.h"

namespace tui {

// col, row: the field's first cell, relative to the current window's inside.
// key receives Enter or Esc. The text cursor is hidden on return.
void EditLine(int col, int row, int maxLen, int width, uint8_t textAttr, uint8_t cursorAttr, KeyCode& key,
              std::string& text);

}  // namespace tui
