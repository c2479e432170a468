/*
 * Keeps the one screen state the program shares: callers write cells and the cursor here, and the
 * terminal backend captures its frames from it.
 */
#include "dos/video.h"

namespace dos {

VideoState& Video() {
    static VideoState state;
    return state;
}

void SetCursorShape(uint8_t start, uint8_t end) {
    Video().cursorStart = start;
    Video().cursorEnd = end;
}

void SetCursorPos(int col0, int row0) {
    Video().cursorCol = col0;
    Video().cursorRow = row0;
}

// Byte offset of the character, with the attribute one further: column 1, row 2 gives (2 * 80 + 1)
// * 2 = 322.
static int CellIndex(int col0, int row0) {
    int index = (row0 * kColumns + col0) * 2;
    return index >= 0 && index < kVideoBytes ? index : -1;
}

uint8_t ReadCellChar(int col0, int row0) {
    int i = CellIndex(col0, row0);
    return i < 0 ? 0 : Video().memory[i];
}

uint8_t ReadCellAttr(int col0, int row0) {
    int i = CellIndex(col0, row0);
    return i < 0 ? 0 : Video().memory[i + 1];
}

void PokeCell(int col0, int row0, uint8_t ch, uint8_t attr) {
    int i = CellIndex(col0, row0);
    if (i < 0) return;
    Video().memory[i] = ch;
    Video().memory[i + 1] = attr;
}

}  // namespace dos
