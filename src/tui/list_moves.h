#pragma once
// The cursor arithmetic of a scrolling list shown in a fixed number of lines:
// where the cursor goes on each move and what the screen must do for it.
// Shared by every list that moves one entry, one page or to either end.
#include <cstdint>
#include <optional>

namespace tui {

// The cursor: entry number (1-based) and its line in the list area (1-based).
struct ListPosition {
    int count = 0;
    int number = 1;
    int row = 1;
    int Top() const { return number - row + 1; }   // the entry on the first line
};

enum class Move { Home, Up, Down, PgUp, PgDn, End };

// The move of Home, Up, Down, PgUp, PgDn and End (scan codes); nothing for other keys.
std::optional<Move> MoveForKey(uint8_t scan);

// What a move does on the screen.
struct MoveEffect {
    enum class Kind { None, Cursor, ScrollDown, ScrollUp, Page };
    Kind kind = Kind::None;
    int top = 0;   // Page: the entry drawn on the first line
};

// Applies a move to the position, for a list area of `height` lines.
MoveEffect ApplyMove(Move move, ListPosition& position, int height);

// One step of the mouse wheel over a list of `height` lines moves it as Up or
// Down does, this many times: three, or one in a list of three lines or fewer.
int WheelLines(int height);

}  // namespace tui
