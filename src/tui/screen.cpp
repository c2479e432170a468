/*
 * Draws text, frames, lines and filled areas as character and attribute cells, and holds the
 * toolkit's single shared state. The string, frame, line and fill routines turn 1-based
 * coordinates into a linear cell number and pass it to Poke, which drops cells outside the screen.
 * Palette reads a table in the shared state that SetPalette fills for the display kind found by
 * DetectDisplay. ResetToolkit replaces that state and fills the palette again.
 */
#include "tui/screen.h"

#include <string>

#include "dos/keyboard.h"
#include "dos/video.h"
#include "tui/input.h"
#include "tui/state.h"

namespace tui {

namespace {

// Frame styles: top-left, bottom-left, top-right, bottom-right, horizontal, vertical.
constexpr uint8_t kFrames[5][6] = {
    {0xD5, 0xD4, 0xB8, 0xBE, 0xCD, 0xB3},  // ╒ ╘ ╕ ╛ ═ │
    {0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3},  // ┌ └ ┐ ┘ ─ │
    {0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA},  // ╔ ╚ ╗ ╝ ═ ║
    {0xD6, 0xD3, 0xB7, 0xBD, 0xC4, 0xBA},  // ╓ ╙ ╖ ╜ ─ ║
    {0xD5, 0xD4, 0xB8, 0xBE, 0xCD, 0xB3},  // ╒ ╘ ╕ ╛ ═ │
};

// Indexed by role number, so entry 0 is a filler. SetPalette computes roles 1 to 4 itself and
// reads this table from 5 on.
constexpr uint8_t kColourPalette[40] = {
    0,    0x01, 0x1F, 0x1F, 0x1F, 0x1F, 0x78, 0x3F, 0x3F, 0x4F, 0x38, 0x30, 0x4F, 0x3F,
    0x4F, 0x4F, 0x1F, 0x7F, 0x30, 0x34, 0x00, 0x07, 0x3E, 0x17, 0x4F, 0x43, 0x70, 0x4F,
    0x1E, 0x17, 0x30, 0x30, 0x3F, 0x43, 0x4F, 0x40, 0x70, 0x13, 0x17, 0x1C};

constexpr uint8_t kMonoPalette[40] = {
    0,    0x07, 0x7F, 0x70, 0x70, 0x7F, 0x70, 0x0F, 0x7F, 0x0F, 0x70, 0x7F, 0x0F, 0x7F,
    0x70, 0x70, 0x70, 0x7F, 0x70, 0x7F, 0x00, 0x07, 0x7F, 0x70, 0x07, 0x0F, 0x70, 0x7F,
    0x7F, 0x70, 0x70, 0x70, 0x7F, 0x7F, 0x7F, 0x70, 0x70, 0x7F, 0x70, 0x7F};

// Cells follow one another in video memory, so a 1-based cell past column 80
// is the start of the next row.
void Poke(int linear, uint8_t ch, uint8_t attr) {
    if (linear < 0 || linear >= dos::kColumns * dos::kRows) return;
    dos::PokeCell(linear % dos::kColumns, linear / dos::kColumns, ch, attr);
}

// Counts cells from 0, row by row: column 80 of row 2 is 80 + 79 = 159, and column 81 of row 1 is
// 80, the first cell of row 2.
int Linear(int col, int row) { return (row - 1) * dos::kColumns + (col - 1); }

// Styles 1 and 2 pick the single and double line; any other value is itself the character to draw.
uint8_t LineChar(int style, bool horizontal) {
    if (style == 1) return horizontal ? 0xC4 : 0xB3;
    if (style == 2) return horizontal ? 0xCD : 0xBA;
    return static_cast<uint8_t>(style);
}

// Drawing hides the mouse pointer and shows it again afterwards.
struct PointerHidden {
    // Tied to a scope, so that every hide is matched by a show on each way out of a drawing
    // routine.
    PointerHidden() { HideMouse(); }
    ~PointerHidden() { ShowMouse(); }
};

}  // namespace

// A cell takes two bytes, character then attribute, so column 1 of row 2 is at offset 160.
uint16_t CellOffset(int col, int row) { return static_cast<uint16_t>(Linear(col, row) * 2); }

void WriteAt(int col, int row, uint8_t attr, std::string_view s) {
    PointerHidden hidden;
    int at = Linear(col, row);
    for (unsigned char ch : s) Poke(at++, ch, attr);
}

void WritePadded(int col, int row, uint8_t attr, int leftWidth, std::string_view s, int rightWidth) {
    std::string text(s);
    // Both widths are totals, and the left padding counts towards the right one: "abc" with 5 and
    // 8 becomes two spaces, "abc", three spaces. Longer text is not cut.
    if (leftWidth != 0 && leftWidth > static_cast<int>(text.size()))
        text.insert(0, static_cast<size_t>(leftWidth) - text.size(), ' ');
    if (rightWidth != 0 && rightWidth > static_cast<int>(text.size()))
        text.append(static_cast<size_t>(rightWidth) - text.size(), ' ');
    WriteAt(col, row, attr, text);
}

void WriteHot(int col, int row, uint8_t attr, uint8_t hotAttr, std::string_view s) {
    PointerHidden hidden;
    int at = Linear(col, row);
    uint8_t current = attr;
    for (unsigned char ch : s) {
        // Brackets switch the attribute and take no cell, so "[O]k" fills two columns.
        if (ch == '[') current = hotAttr;
        else if (ch == ']') current = attr;
        else Poke(at++, ch, current);
    }
}

void WriteCentred(int row, uint8_t attr, std::string_view s) {
    // An odd remainder goes to the right: 9 characters start at column 36, with 35 blanks before
    // and 36 after.
    WriteAt((80 - static_cast<int>(s.size())) / 2 + 1, row, attr, s);
}

void DrawFrame(int x1, int y1, int x2, int y2, uint8_t attr, int style) {
    PointerHidden hidden;
    uint8_t c[6];
    // A style outside 0 to 4 is used as the character for all corners and sides.
    for (int i = 0; i < 6; ++i)
        c[i] = style >= 0 && style <= 4 ? kFrames[style][i] : static_cast<uint8_t>(style);
    Poke(Linear(x1, y1), c[0], attr);
    Poke(Linear(x1, y2), c[1], attr);
    Poke(Linear(x2, y1), c[2], attr);
    Poke(Linear(x2, y2), c[3], attr);
    for (int x = x1 + 1; x <= x2 - 1; ++x) {
        Poke(Linear(x, y1), c[4], attr);
        Poke(Linear(x, y2), c[4], attr);
    }
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
        Poke(Linear(x1, y), c[5], attr);
        Poke(Linear(x2, y), c[5], attr);
    }
}

void FillArea(int x1, int y1, int x2, int y2, uint8_t colour) {
    PointerHidden hidden;
    // Colour 0 gets a bright foreground, 0x0F, instead of black on black; colour 1 gives 0x10.
    uint8_t attr = colour == 0 ? 0x0F : static_cast<uint8_t>(colour << 4);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) Poke(Linear(x, y), ' ', attr);
}

void HorizontalLine(int x1, int y, int x2, int style, uint8_t attr) {
    PointerHidden hidden;
    for (int x = x1; x <= x2; ++x) Poke(Linear(x, y), LineChar(style, true), attr);
}

void VerticalLine(int x, int y1, int y2, int style, uint8_t attr) {
    PointerHidden hidden;
    for (int y = y1; y <= y2; ++y) Poke(Linear(x, y), LineChar(style, false), attr);
}

void UnderlineCursor() {
    // These are the bottom two scan lines of the character cell, which is 14 lines high on
    // monochrome and 8 in the colour numbering.
    if (Mono()) dos::SetCursorShape(12, 13);
    else dos::SetCursorShape(6, 7);
}

// Bit 5 of the start line turns the hardware cursor off.
void HideCursor() { dos::SetCursorShape(0x20, 0); }

void RevealCell(int col, int row) {
    PointerHidden hidden;
    dos::SetCursorPos(col - 1, row - 1);
    uint8_t ch = dos::ReadCellChar(col - 1, row - 1);
    uint8_t attr = dos::ReadCellAttr(col - 1, row - 1);
    // The hardware cursor takes the cell's foreground colour, so it would not show where that
    // equals the background; 0x11 becomes 0x1F.
    if ((attr & 0x0F) == (attr >> 4))
        dos::PokeCell(col - 1, row - 1, ch, static_cast<uint8_t>((attr & 0xF0) | 0x0F));
}

uint8_t InverseAttr(uint8_t attr) {
    int fg = attr % 16, bg = attr / 16;
    // Drops the intensity bit, which as part of a background would mean blinking or a bright
    // background: 0x1F gives 0x71.
    if (fg >= 8) fg -= 8;
    if (fg == bg) return 0x70;
    return static_cast<uint8_t>(fg * 16 + bg);
}

uint8_t ContrastAttr(uint8_t attr, uint8_t colour) {
    // A colour equal to the background or the present foreground is replaced: 0x1F with colour 1
    // gives 0x1E, 0x17 with 7 gives 0x1F. Colour must be 0 to 15, or the sum would spill into the
    // background.
    if (colour == (attr >> 4) || colour == (attr & 0x0F)) colour = (attr & 0x0F) == 15 ? 14 : 15;
    return static_cast<uint8_t>((attr & 0xF0) + colour);
}

uint8_t Palette(Role role) { return Toolkit().palette[static_cast<size_t>(role)]; }

void DetectDisplay() { Toolkit().mono = dos::Video().mode == 7; }

void SetPalette() {
    DetectDisplay();
    auto& palette = Toolkit().palette;
    if (Mono()) {
        for (int i = 1; i <= 39; ++i) palette[i] = kMonoPalette[i];
        Toolkit().helpAttrs.fill(0x70);
        return;
    }
    palette[1] = 1;
    // Derived from role 1 so that these texts keep the main background: 1 * 16 + 15 is 0x1F.
    for (int i = 2; i <= 4; ++i) palette[i] = static_cast<uint8_t>(palette[1] * 16 + 15);
    for (int i = 5; i <= 39; ++i) palette[i] = kColourPalette[i];
}

ToolkitState& Toolkit() {
    // Created on the first call, so it is ready for whichever code asks first.
    static ToolkitState state;
    return state;
}

void ResetToolkit() {
    // The hook has to go before the state is replaced, because the flag that records it is lost
    // with the old state.
    if (Toolkit().helpKeyInstalled) dos::ClearHelpHook();
    Toolkit() = ToolkitState{};
    SetPalette();
}

// These cell accessors bypass Poke's range check and leave the mouse pointer alone, so the caller
// must pass a position on the screen.
uint8_t CharAt(int col, int row) { return dos::ReadCellChar(col - 1, row - 1); }
uint8_t AttrAt(int col, int row) { return dos::ReadCellAttr(col - 1, row - 1); }
void PutCell(int col, int row, uint8_t ch, uint8_t attr) { dos::PokeCell(col - 1, row - 1, ch, attr); }

}  // namespace tui
