#pragma once
// Screen model, palette and drawing primitives. Everything is written straight
// into video memory; coordinates are 1-based columns 1..80 and rows 1..25, and
// nothing clips: a string past column 80 runs on to the next row.
#include <array>
#include <cstdint>
#include <string_view>

namespace tui {

// Palette[1..39]; entry 0 is unused so that indices read as the roles.
extern std::array<uint8_t, 40> Palette;
extern bool Mono;

// The attributes of the help window (frame, inside, title, " Esc ", close box,
// the two scroll arrows); monochrome makes them all 70h.
extern std::array<uint8_t, 7> HelpAttrs;

uint16_t CellOffset(int col, int row);
void WriteAt(int col, int row, uint8_t attr, std::string_view s);
void WritePadded(int col, int row, uint8_t attr, int leftWidth, std::string_view s, int rightWidth);
void WriteHot(int col, int row, uint8_t attr, uint8_t hotAttr, std::string_view s);
void WriteCentred(int row, uint8_t attr, std::string_view s);
void DrawFrame(int x1, int y1, int x2, int y2, uint8_t attr, int style);
void FillArea(int x1, int y1, int x2, int y2, uint8_t colour);
void HorizontalLine(int x1, int y, int x2, int style, uint8_t attr);
void VerticalLine(int x, int y1, int y2, int style, uint8_t attr);
void UnderlineCursor();
void HideCursor();
void RevealCell(int col, int row);
uint8_t InverseAttr(uint8_t attr);
uint8_t ContrastAttr(uint8_t attr, uint8_t colour);
void SetPalette();

// Decides Mono from the video mode the console reports (mode 7 is monochrome).
void DetectDisplay();

// Cells read back (1-based), for screens that restore or test what they drew.
uint8_t CharAt(int col, int row);
uint8_t AttrAt(int col, int row);
void PutCell(int col, int row, uint8_t ch, uint8_t attr);

}  // namespace tui
