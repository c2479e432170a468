#pragma once
// Buttons, hot keys, keyboard and mouse: the pieces of every window's polling
// loop. A click on a button is turned into the KeyCode of its hot key, so one
// switch in the window handles keys and clicks alike.
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/event.h"
#include "tui/state.h"

namespace tui {

namespace key {
constexpr KeyCode None = 0, Backspace = 8, Tab = 9, CtrlEnter = 10, Enter = 13, Esc = 27, Space = 32;
constexpr KeyCode F1 = 59, F5 = 63, Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
                  Down = 80, PgDn = 81, Ins = 82, Del = 83, CtrlLeft = 115, CtrlRight = 116, Alt0 = 129;
constexpr KeyCode F6 = 64, F7 = 65, F8 = 66, CtrlEnd = 117, CtrlPgDn = 118, CtrlHome = 119, CtrlPgUp = 132;
constexpr KeyCode AltQ = 16, AltW = 17, AltE = 18, AltR = 19, AltT = 20, AltY = 21, AltU = 22, AltI = 23,
                  AltO = 24, AltP = 25, AltA = 30, AltS = 31, AltD = 32, AltF = 33, AltG = 34, AltH = 35,
                  AltJ = 36, AltK = 37, AltL = 38, AltZ = 44, AltX = 45, AltC = 46, AltV = 47, AltB = 48,
                  AltN = 49, AltM = 50;
}  // namespace key

// The mouse bookkeeping (Mouse()) is part of the toolkit state.

constexpr int kLeftButton = 1, kRightButton = 2, kBothButtons = 3, kMiddleButton = 4;

// While a SameLook lives, the mouse tests read the driver as the pass's one
// look left it, without polling again; the loops that follow a held button
// open a LiveLooks, which polls at each step, whatever encloses them.
class LookScope {
public:
    ~LookScope();
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;

protected:
    explicit LookScope(bool sameLook);

private:
    int saved_;
};
struct SameLook : LookScope {
    SameLook() : LookScope(true) {}
};
struct LiveLooks : LookScope {
    LiveLooks() : LookScope(false) {}
};

// Mouse.
void MouseInit();
void SuspendMouse();
void ResumeMouse();
void ShowMouse();
void HideMouse();
int MouseColumn();
int MouseRow();
bool MouseButtonsAre(int buttons);
// once: true for one answer per press; false: true at every look while held still.
bool MouseClickIn(int button, int x1, int y1, int x2, int y2, bool once);
// A press held on a scroll arrow: true at once, then after a pause, then at a
// steady pace, as a held key repeats, however fast the screen's loop turns.
bool RepeatClickIn(int button, int x1, int y1, int x2, int y2);
bool MouseDragIn(int button, int x1, int y1, int x2, int y2);
bool MouseReleasedIn(int button, int x1, int y1, int x2, int y2);
bool CloseBoxClicked();
void SetMousePos(int col, int row);
void SetMouseArea(int x1, int y1, int x2, int y2);
// pos: in, the left column of the area; out, the video offset of the word's first cell.
bool WordAtMouse(int button, int& pos, int y1, int x2, int y2, uint8_t hiAttr, std::string& word);

// Buttons and menu-bar items.
int CaptionWidth(std::string_view caption);
int VisibleLength(std::string_view text);   // the characters shown: all but "[" and "]"
uint8_t HotAttr(uint8_t attr);
void DrawButton(int col, int row, uint8_t shadowColour, uint8_t attr, uint8_t pressedAttr, std::string_view caption);
void DrawButtonPressed(int col, int row, uint8_t shadowColour, uint8_t attr, uint8_t pressedAttr, std::string_view caption);
bool ButtonClicked(int button, int col, int row, uint8_t shadowColour, uint8_t attr, uint8_t pressedAttr,
                   std::string_view caption);
void DrawMenuItem(int col, int row, uint8_t shadowColour, uint8_t attr, uint8_t pressedAttr, std::string_view caption);
void DrawMenuItemPressed(int col, int row, uint8_t shadowColour, uint8_t attr, uint8_t pressedAttr,
                         std::string_view caption);
bool MenuItemClicked(int button, int col, int row, uint8_t shadowColour, uint8_t attr, uint8_t pressedAttr,
                     std::string_view caption);

// Keyboard.
bool KeyWaiting();
// For loops that work between their looks at the input: these never wait.
// InputPending is true when a key waits or a button is down, so that the
// mouse tests that follow it may poll.
bool KeyWaitingNow();
bool InputPending();
KeyCode ReadKeyCode();       // a character, or 0 then the scan code at the next call

// A whole key at once: the character, or the scan code of an extended key.
struct WholeKey {
    KeyCode code = key::None;
    bool extended = false;
};
WholeKey ReadWholeKey();
inline WholeKey KeyOf(const Event& e) { return {OneByteKey(e), e.Extended()}; }   // the whole key of a key event
void FlushKeyboard();         // the keys and wheel turns typed ahead
bool CtrlDown();
bool ShiftDown();

// The close box of the current window: the cell above and left of the text
// window's inside. The window stack sets the text window; until a window is
// open this is the cell above and left of the whole screen's window.
void CloseBoxCell(int& col, int& row);

}  // namespace tui
