#pragma once
// The screen-free rules of the two reading lists (disks and directories):
// how the window grows, where the cursor goes on each move, how the saved
// position is taken back, the double click, the shortened path and the
// layout of a line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/double_click.h"
#include "tui/list_moves.h"

namespace lists {

// The window's bottom row: one row per entry below the headings, up to y2.
int WindowBottom(int y1, int y2, int count);

using tui::ApplyMove;
using tui::ListPosition;
using tui::Move;
using tui::MoveEffect;

// The position saved in the file, made to fit the list as it was read: the
// entry within the list, its line within the area and not above the first entry.
ListPosition RestorePosition(int savedEntry, int savedRow, int count, int height);

// Where the cursor goes when the entry under it leaves the list: the next
// entry takes its line, or at the end of the list the one before it.
ListPosition PositionAfterRemoval(const ListPosition& before);

using ClickTracker = tui::ClickTracker;

// A catalogued path as the directory list shows it: without its drive, and
// when still longer than 25 characters, ".." and its last 23.
std::string ShortenPath(std::string_view path);

// One column of a list line, padded to its width.
struct Column {
    std::string text;
    int width;
    bool alignRight;
};

// A list line: the columns joined by " │ " and ended by a blank, cut to
// `width` characters. separators receives the offsets of the "│" characters.
std::string FormatLine(const std::vector<Column>& columns, int width, std::vector<int>* separators = nullptr);

}  // namespace lists
