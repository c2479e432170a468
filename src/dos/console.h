#pragma once
// The run-time console: a text window inside the 80 x 25 screen, the current
// text attribute, and teletype output that wraps and scrolls inside that window.
// Coordinates given to and returned by these functions are 1-based and relative
// to the window, as a DOS run-time library keeps them.
#include <cstdint>
#include <string_view>

namespace dos {

// The text attribute a program finds when it starts, as DOS leaves the screen.
constexpr uint8_t kStartTextAttr = 0x07;

struct ConsoleState {
    int left = 0, top = 0, right = 79, bottom = 24;  // 0-based screen cells, inclusive
    uint8_t textAttr = kStartTextAttr;
};

ConsoleState& Console();

void Window(int x1, int y1, int x2, int y2);  // 1-based screen cells, inclusive
void FullScreenWindow();
void TextAttr(uint8_t attr);
uint8_t TextAttr();
void TextBackground(uint8_t colour);          // keeps the foreground and blink bits
void ClrScr();
void ClrEol();
void GotoXY(int x, int y);
int WhereX();
int WhereY();
void Write(std::string_view text);            // teletype: CR, LF, BS, BEL, TAB handled
void WriteLn(std::string_view text = {});
void InsLine();
void DelLine();

}  // namespace dos
