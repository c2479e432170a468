#pragma once
// Windows opened over the screen and closed again without redrawing what lies
// beneath: each one saves the cells it covers (frame and shadow), draws its
// frame, title, close box and shadow, and makes its inside the console's text
// window. Windows nest and close in the reverse order of opening; covered
// windows show their inactive frame. Apart from that stack, one copy of the
// whole screen can be kept while an external program owns it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tui {

// Where the title stands: in the top border (0-2) or in the bottom border (4-6).
enum class TitlePos : uint8_t {
    TopCentre = 0, TopLeft = 1, TopRight = 2,
    BottomCentre = 4, BottomLeft = 5, BottomRight = 6,
};

// Frame styles by number: 1 ┌─┐│, 2 ╔═╗║, 3 ╓─╖║, 4 ╒═╕│; 0 and any other value draw blanks.
enum class FrameStyle : uint8_t { Blank = 0, Single = 1, Double = 2, DoubleSides = 3, DoubleTop = 4 };

// How a window looks, written with designated initialisers in this order:
//   tui::OpenWindow(3, 2, 55, 21, {.frame = tui::FrameStyle::Single,
//                                  .frameAttr = tui::Palette(tui::Role::ListWindow30),
//                                  .closeBox = true});
// An inactive look left out is the active one; a title attribute left out is
// the frame's; a background left out is the frame attribute's background
// colour. background is a colour number 0..7 that the inside is cleared to,
// the text attribute keeping its foreground.
struct WindowLook {
    FrameStyle frame = FrameStyle::Single;
    std::optional<FrameStyle> frameInactive;
    uint8_t frameAttr = 0x07;
    std::optional<uint8_t> frameAttrInactive;
    std::string_view title;
    TitlePos titlePos = TitlePos::TopCentre;
    std::optional<uint8_t> titleAttr;
    std::optional<uint8_t> titleAttrInactive;
    std::optional<uint8_t> background;
    bool shadow = false;
    bool closeBox = false;
};

// (x1, y1)-(x2, y2) are the frame's corners.
void OpenWindow(int x1, int y1, int x2, int y2, const WindowLook& look);

// Puts back what the top window covered and gives the console back its text
// window, cursor and attribute; the window below becomes active. Nothing when none is open.
void CloseWindow();

// Draws the top window's frame, shadow and title in its active or inactive look.
void RedrawTopFrame(bool active);

int WindowDepth();       // windows open

// Whole-screen copy: cells and cursor position. One copy at a time.
bool SaveScreen();
void RestoreScreen();

}  // namespace tui
