#pragma once
// Windows opened over the screen and closed again without redrawing what lies
// beneath: each one saves the cells it covers (frame and shadow), draws its
// frame, title, close box and shadow, and makes its inside the console's text
// window. Windows nest and close in the reverse order of opening; covered
// windows show their inactive frame. Apart from that stack, one copy of the
// whole screen can be kept while an external program owns it.
#include <cstdint>
#include <string_view>

namespace tui {

// Where the title stands: in the top border (0-2) or in the bottom border (4-6).
enum class TitlePos : uint8_t {
    TopCentre = 0, TopLeft = 1, TopRight = 2,
    BottomCentre = 4, BottomLeft = 5, BottomRight = 6,
};

// Frame styles: 1 ┌─┐│, 2 ╔═╗║, 3 ╓─╖║, 4 ╒═╕│; 0 and any other value draw blanks.
// (x1, y1)-(x2, y2) are the frame's corners; background is a colour number 0..7
// that the inside is cleared to, the text attribute keeping its foreground.
void OpenWindow(int x1, int y1, int x2, int y2, std::string_view title, TitlePos titlePos, uint8_t titleAttr,
                uint8_t titleAttrInactive, int frameStyle, int frameStyleInactive, uint8_t frameAttr,
                uint8_t frameAttrInactive, bool shadow, uint8_t background, bool closeBox);

// Puts back what the top window covered and gives the console back its text
// window, cursor and attribute; the window below becomes active. Nothing when none is open.
void CloseWindow();

// Draws the top window's frame, shadow and title in its active or inactive look.
void RedrawTopFrame(bool active);

int WindowDepth();       // windows open
void ResetWindows();     // tests: forget every open window without touching the screen

// Whole-screen copy: cells and cursor position. One copy at a time.
bool SaveScreen();
void RestoreScreen();

}  // namespace tui
