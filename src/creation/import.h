#pragma once
// The screen-free rules of importing a directory's files list: the margin
// point the user drags over the preview (the column where descriptions begin
// and the list's first file line), the look of the preview around it, and
// the row of five buttons. ImportDirectory itself is declared with the walk.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "tui/areas.h"
#include "tui/input.h"

namespace creation {

constexpr int kPreviewRows = 21;
constexpr int kPreviewColumns = 80;

struct MarginPoint {
    int column = 80;   // 1..80, 80 until the user sets it
    int row = 1;       // 1..21
};

MarginPoint MarginOf(const settings::Settings& s);
void StoreMargin(settings::Settings& s, MarginPoint margin);

// The attribute of a preview cell: the margin point in red, the description
// area (from the margin column rightwards, from the margin row down) white on
// grey, the rest as the preview's text.
uint8_t MarginAttr(int col, int row, MarginPoint margin);

// Where the mouse puts the margin point: inside the preview.
MarginPoint MarginAt(int mouseCol, int mouseRow);

// A line of the list as the preview shows it: TABs as 8 blanks, 80 columns at most.
std::string PreviewLine(std::string_view line);

enum class ImportButton { Accept, Change, Skip, Help, Quit };

// The buttons of row 24 in the order of ImportButton, which is the order they are polled.
constexpr std::array<tui::Area, 5> kImportButtons = {{
    {.col = 9, .row = 24, .caption = "A[c]cepte", .action = tui::key::AltC},
    {.col = 23, .row = 24, .caption = "C[h]ange", .action = tui::key::AltH},
    {.col = 37, .row = 24, .caption = "[P]asse", .action = tui::key::AltP},
    {.col = 50, .row = 24, .caption = "[A]ide", .action = tui::key::AltA},
    {.col = 61, .row = 24, .caption = "[Q]uitter", .action = tui::key::AltQ},
}};

ImportButton NextButton(ImportButton b);   // Tab: after the fifth, the first again
tui::KeyCode HotKeyOf(ImportButton b);

}  // namespace creation
