#pragma once
// Text video memory of the PC: 80 x 25 cells of character and attribute, the
// video mode (3 colour, 7 monochrome), the hardware cursor position and shape.
#include <array>
#include <cstdint>

namespace dos {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kVideoBytes = kColumns * kRows * 2;

struct VideoState {
    std::array<uint8_t, kVideoBytes> memory{};
    int mode = 3;                 // 3 colour text, 7 monochrome text
    int cursorCol = 0;            // 0-based
    int cursorRow = 0;
    uint8_t cursorStart = 6;      // scan lines; a start line with bit 5 set hides it
    uint8_t cursorEnd = 7;
};

VideoState& Video();

inline bool CursorVisible(const VideoState& v) { return (v.cursorStart & 0x20) == 0; }

// BIOS services as the program uses them.
void SetCursorShape(uint8_t start, uint8_t end);
void SetCursorPos(int col0, int row0);
uint8_t ReadCellChar(int col0, int row0);
uint8_t ReadCellAttr(int col0, int row0);
void PokeCell(int col0, int row0, uint8_t ch, uint8_t attr);

}  // namespace dos
