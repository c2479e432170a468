#include "dos/console.h"

#include <algorithm>
#include <cstring>

#include "dos/speaker.h"
#include "dos/video.h"

namespace dos {

ConsoleState& Console() {
    static ConsoleState state;
    return state;
}

namespace {

void ClearRow(int row0, int fromCol0, int toCol0) {
    for (int c = fromCol0; c <= toCol0; ++c) PokeCell(c, row0, ' ', Console().textAttr);
}

// The window's part of a row, characters and attributes together: a scroll
// of a list moves a whole window at each line added.
void CopyRow(int fromRow0, int toRow0) {
    const auto& con = Console();
    if (fromRow0 < 0 || toRow0 < 0 || fromRow0 >= kRows || toRow0 >= kRows) return;
    auto cell = [&](int row0) { return Video().memory.data() + (row0 * kColumns + con.left) * 2; };
    std::memmove(cell(toRow0), cell(fromRow0), static_cast<size_t>(con.right - con.left + 1) * 2);
}

void ScrollUp(int fromRow0) {
    const auto& con = Console();
    for (int r = fromRow0; r < con.bottom; ++r) CopyRow(r + 1, r);
    ClearRow(con.bottom, con.left, con.right);
}

void ScrollDown(int fromRow0) {
    const auto& con = Console();
    for (int r = con.bottom; r > fromRow0; --r) CopyRow(r - 1, r);
    ClearRow(fromRow0, con.left, con.right);
}

void LineFeed() {
    auto& v = Video();
    if (v.cursorRow >= Console().bottom) ScrollUp(Console().top);
    else ++v.cursorRow;
}

}  // namespace

void Window(int x1, int y1, int x2, int y2) {
    if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kRows || x1 > x2 || y1 > y2) return;
    auto& con = Console();
    con.left = x1 - 1;
    con.top = y1 - 1;
    con.right = x2 - 1;
    con.bottom = y2 - 1;
    SetCursorPos(con.left, con.top);
}

void FullScreenWindow() { Window(1, 1, kColumns, kRows); }

void TextAttr(uint8_t attr) { Console().textAttr = attr; }
uint8_t TextAttr() { return Console().textAttr; }

void TextBackground(uint8_t colour) {
    auto& a = Console().textAttr;
    a = static_cast<uint8_t>((a & 0x8F) | ((colour & 7) << 4));
}

void ClrScr() {
    const auto& con = Console();
    for (int r = con.top; r <= con.bottom; ++r) ClearRow(r, con.left, con.right);
    SetCursorPos(con.left, con.top);
}

void ClrEol() { ClearRow(Video().cursorRow, Video().cursorCol, Console().right); }

void GotoXY(int x, int y) {
    const auto& con = Console();
    int col = con.left + x - 1, row = con.top + y - 1;
    if (x < 1 || y < 1 || col > con.right || row > con.bottom) return;
    SetCursorPos(col, row);
}

int WhereX() { return Video().cursorCol - Console().left + 1; }
int WhereY() { return Video().cursorRow - Console().top + 1; }

void Write(std::string_view text) {
    auto& v = Video();
    const auto& con = Console();
    v.cursorCol = std::clamp(v.cursorCol, con.left, con.right);
    v.cursorRow = std::clamp(v.cursorRow, con.top, con.bottom);
    for (unsigned char ch : text) {
        switch (ch) {
        case '\r': v.cursorCol = con.left; break;
        case '\n': LineFeed(); break;
        case 7: Sound(800, 100); break;
        case 8:
            if (v.cursorCol > con.left) --v.cursorCol;
            break;
        case '\t': {
            int next = (v.cursorCol - con.left) / 8 * 8 + 8 + con.left;
            while (v.cursorCol < next && v.cursorCol <= con.right) {
                PokeCell(v.cursorCol, v.cursorRow, ' ', con.textAttr);
                ++v.cursorCol;
            }
            if (v.cursorCol > con.right) { v.cursorCol = con.left; LineFeed(); }
            break;
        }
        default:
            PokeCell(v.cursorCol, v.cursorRow, ch, con.textAttr);
            if (++v.cursorCol > con.right) {
                v.cursorCol = con.left;
                LineFeed();
            }
        }
    }
}

void WriteLn(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void InsLine() { ScrollDown(Video().cursorRow); }
void DelLine() { ScrollUp(Video().cursorRow); }

}  // namespace dos
