/*
 * Turns polled mouse and key readings into answers a window's loop can act on: whether an area was
 * clicked, dragged over or released in, and which key came. The click, drag and button tests share
 * the toolkit's Armed flag, set when a test sees no button down and cleared once a press is used
 * up. They must therefore be called while the button is up too, or the next press goes unnoticed.
 * Tests that follow a press to its release hold the caller until then.
 */
#include "tui/input.h"

#include <string>

#include "dos/clock.h"
#include "dos/console.h"
#include "dos/keyboard.h"
#include "dos/mouse.h"
#include "tui/screen.h"

namespace tui {

namespace {

struct Reading {
    int buttons = 0, col = 0, row = 0;
};

// One look at the driver: buttons and the cell under the pointer; inside a
// SameLook, what the pass's look left there.
Reading ReadMouse() {
    Reading r;
    int x = 0, y = 0;
    if (Mouse().SameLooks > 0) dos::MouseLastState(r.buttons, x, y);
    else dos::MouseGetState(r.buttons, x, y);
    // The driver counts 8 units to a cell from 0 and cells count from 1: x = 79 is column 10, x =
    // 80 is column 11.
    r.col = x / 8 + 1;
    r.row = y / 8 + 1;
    return r;
}

constexpr uint64_t kRepeatPauseMs = 300, kRepeatEveryMs = 50;

bool Inside(int col, int row, int x1, int y1, int x2, int y2) {
    return col >= x1 && col <= x2 && row >= y1 && row <= y2;
}

using Look = void (*)(int, int, uint8_t, uint8_t, uint8_t, std::string_view);

// Follows a press on a button or menu item until release, switching between
// the held-down look (pointer inside) and the resting look (pointer outside).
bool TrackPress(int button, int col, int row, uint8_t shadowColour, uint8_t attr, uint8_t pressedAttr,
                std::string_view caption, Look resting, Look pressed) {
    auto& m = Mouse();
    if (!m.Present) return false;
    Reading r = ReadMouse();
    if (r.buttons == 0) m.Armed = true;
    // Padded puts a space on either side, so the area is the caption's width plus 2: "[A]ide" is 4
    // wide and at column 10 covers columns 10 to 15.
    int right = col + CaptionWidth(caption) + 1;
    if (r.buttons != button || !m.Armed || !Inside(r.col, r.row, col, row, right, row)) return false;

    // LookFlag tells which look may be drawn next: false lets only the pressed one through, true
    // only the resting one. Flipping it after each step means the screen is written when the
    // pointer crosses the edge, not at every poll.
    m.LookFlag = false;
    // Inside a SameLook the reading would never change and the loop below would not end.
    const LiveLooks following;
    do {
        r = ReadMouse();
        if (Inside(r.col, r.row, col, row, right, row)) {
            pressed(col, row, shadowColour, attr, pressedAttr, caption);
            m.LookFlag = true;
        } else {
            resting(col, row, shadowColour, attr, pressedAttr, caption);
            m.LookFlag = false;
        }
    } while (r.buttons != 0);

    // Draws only if the release came inside, where the pressed look is still up.
    resting(col, row, shadowColour, attr, pressedAttr, caption);
    bool releasedInside = Inside(r.col, r.row, col, row, right, row);
    m.Armed = false;
    // Left true so that DrawButton and DrawMenuItem work when called directly; with false they
    // return without drawing.
    m.LookFlag = true;
    return releasedInside;
}

std::string Padded(std::string_view caption) {
    std::string s = " ";
    s += caption;
    s += ' ';
    return s;
}

// Besides digits and letters this takes '@' and 0x80 to 0xA8, where code page 437 has its accented
// letters and a few signs. Hyphen, apostrophe and underscore end a word.
bool IsWordChar(uint8_t c) {
    return (c >= 0x30 && c <= 0x39) || (c >= 0x40 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) ||
           (c >= 0x80 && c <= 0xA8) || c == 0xFF;
}

}  // namespace

// The enclosing scope's count comes back at the end, so scopes must close in reverse order. A
// LiveLooks inside two SameLooks sets 0 and then restores 2.
LookScope::LookScope(bool sameLook) : saved_(Mouse().SameLooks) { Mouse().SameLooks = sameLook ? saved_ + 1 : 0; }
LookScope::~LookScope() { Mouse().SameLooks = saved_; }

void MouseInit() {
    bool found = dos::MouseReset();
    Mouse().DriverFound = found;
    Mouse().Present = found;
    Mouse().Shown = false;
}

// DriverFound is kept, so ResumeMouse cannot switch on a mouse that MouseInit did not find. While
// suspended, ShowMouse and HideMouse do nothing; hide the pointer first if it must go.
void SuspendMouse() { Mouse().Present = false; }
void ResumeMouse() { Mouse().Present = Mouse().DriverFound; }

void ShowMouse() {
    if (Mouse().Present && !Mouse().Shown) {
        dos::MouseShow();
        Mouse().Shown = true;
    }
}

void HideMouse() {
    if (Mouse().Present && Mouse().Shown) {
        dos::MouseHide();
        Mouse().Shown = false;
    }
}

// Outside a SameLook, column and row come from separate polls and may belong to different moments.
int MouseColumn() { return ReadMouse().col; }
int MouseRow() { return ReadMouse().row; }
bool MouseButtonsAre(int buttons) { return ReadMouse().buttons == buttons; }

// ClickCol and ClickRow are set for an armed press even when it lies outside the area, so callers
// should rely on them only after true.
bool MouseClickIn(int button, int x1, int y1, int x2, int y2, bool once) {
    auto& m = Mouse();
    if (!m.Present) return false;
    Reading r = ReadMouse();
    if (r.buttons == 0) {
        m.Armed = true;
        m.Fresh = true;
    }
    if (r.buttons != button || !m.Armed) return false;
    m.ClickCol = r.col;
    m.ClickRow = r.row;
    // Cells count from 1, so a last cell of 0, 0 matches no later reading and the press stays
    // cancelled, even if the pointer returns. Fresh exempts the first look of a press, which has
    // no earlier cell to compare with.
    if (!m.Fresh && (r.col != m.LastCol || r.row != m.LastRow)) {
        m.LastCol = m.LastRow = 0;   // moved while pressed: cancelled until release
        return false;
    }
    m.Fresh = false;
    m.LastCol = r.col;
    m.LastRow = r.row;
    const bool inside = Inside(r.col, r.row, x1, y1, x2, y2);
    if (inside && once) m.Armed = false;
    return inside;
}

bool MouseDragIn(int button, int x1, int y1, int x2, int y2) {
    auto& m = Mouse();
    if (!m.Present) return false;
    Reading r = ReadMouse();
    if (r.buttons == 0) m.Armed = true;
    if (r.buttons != button || !m.Armed) return false;
    // Moving the last cell along keeps a drag from being cancelled by movement, unlike in
    // MouseClickIn.
    m.ClickCol = m.LastCol = r.col;
    m.ClickRow = m.LastRow = r.row;
    return Inside(r.col, r.row, x1, y1, x2, y2);
}

// Does not consult Armed, so a press begun elsewhere and carried into the area counts as well. It
// waits until no button is down, and only the cell of that last reading decides.
bool MouseReleasedIn(int button, int x1, int y1, int x2, int y2) {
    if (!Mouse().Present) return false;
    Reading r = ReadMouse();
    if (r.buttons != button || !Inside(r.col, r.row, x1, y1, x2, y2)) return false;
    const LiveLooks following;
    while (r.buttons != 0) r = ReadMouse();
    return Inside(r.col, r.row, x1, y1, x2, y2);
}

void CloseBoxCell(int& col, int& row) {
    // The text window's inside starts at left+1, top+1 (1-based); the box is one cell up and left.
    col = dos::Console().left;
    row = dos::Console().top;
}

bool CloseBoxClicked() {
    int col = 0, row = 0;
    CloseBoxCell(col, row);
    // A text window at the screen's left or top edge leaves no cell for the box.
    if (col < 1 || row < 1) return false;
    return MouseReleasedIn(kLeftButton, col, row, col, row);
}

// Aims at the last unit of the cell, which reads back as the same cell: column 10 gives 79, and 79
// / 8 + 1 = 10.
void SetMousePos(int col, int row) { dos::MouseSetPos(col * 8 - 1, row * 8 - 1); }

void SetMouseArea(int x1, int y1, int x2, int y2) {
    // The driver's ranges are in its own units, the first pixel of each cell.
    dos::MouseSetRangeX((x1 - 1) * 8, (x2 - 1) * 8);
    dos::MouseSetRangeY((y1 - 1) * 8, (y2 - 1) * 8);
}

// The click is used up even when it hits no word; word is then empty and pos still holds the left
// column.
bool WordAtMouse(int button, int& pos, int y1, int x2, int y2, uint8_t hiAttr, std::string& word) {
    if (!MouseClickIn(button, pos, y1, x2, y2, true)) return false;
    word.clear();
    int row = Mouse().ClickRow;
    int col = Mouse().ClickCol;
    if (!IsWordChar(CharAt(col, row))) return false;
    while (col > 1 && IsWordChar(CharAt(col - 1, row))) --col;
    pos = CellOffset(col, row);
    HideMouse();
    // Starts at the word's first cell, found by the walk left, so a click on any letter yields the
    // whole word.
    for (; col <= 80 && IsWordChar(CharAt(col, row)); ++col) {
        PutCell(col, row, CharAt(col, row), hiAttr);
        word += static_cast<char>(CharAt(col, row));
    }
    ShowMouse();
    return true;
}

bool RepeatClickIn(int button, int x1, int y1, int x2, int y2) {
    if (!MouseClickIn(button, x1, y1, x2, y2, false)) return false;
    auto& m = Mouse();
    const uint64_t now = dos::Milliseconds();
    const unsigned press = dos::Mouse().presses;
    // A new press, or the same press over another area, starts afresh. A press at 1000 ms answers
    // true at once, then from 1300, then from 1350.
    if (press != m.RepeatPress || x1 != m.RepeatCol || y1 != m.RepeatRow) {
        m.RepeatPress = press;
        m.RepeatCol = x1;
        m.RepeatRow = y1;
        m.RepeatAt = now + kRepeatPauseMs;
        return true;
    }
    if (now < m.RepeatAt) return false;
    // Counted from now and not from the missed time, so a slow loop gets no burst of steps
    // afterwards.
    m.RepeatAt = now + kRepeatEveryMs;
    return true;
}

int CaptionWidth(std::string_view caption) {
    int w = static_cast<int>(caption.size());
    // Allows for one bracket pair, whereas VisibleLength leaves out every bracket.
    return caption.find('[') != std::string_view::npos ? w - 2 : w;
}

int VisibleLength(std::string_view text) {
    int n = 0;
    for (char c : text)
        if (c != '[' && c != ']') ++n;
    return n;
}

// Keeps the background half and replaces the foreground: 0x70 becomes 0x74, or 0x7F on a mono
// screen.
uint8_t HotAttr(uint8_t attr) { return static_cast<uint8_t>((attr & 0xF0) | (Mono() ? 15 : 4)); }

void DrawButton(int col, int row, uint8_t shadowColour, uint8_t attr, uint8_t, std::string_view caption) {
    if (!Mouse().LookFlag) return;
    int w = CaptionWidth(caption);
    // Shadow colour as background with black foreground: the half blocks paint the half cell next
    // to the button black and leave the other half in the surrounding colour.
    auto shadow = static_cast<uint8_t>(shadowColour * 16);
    WriteHot(col, row, attr, HotAttr(attr), Padded(caption));
    WriteAt(col + w + 2, row, shadow, "\xDC");
    WriteAt(col + 1, row + 1, shadow, std::string(static_cast<size_t>(w + 2), '\xDF'));
}

void DrawButtonPressed(int col, int row, uint8_t shadowColour, uint8_t, uint8_t pressedAttr,
                       std::string_view caption) {
    if (Mouse().LookFlag) return;
    int w = CaptionWidth(caption);
    auto shadow = static_cast<uint8_t>(shadowColour * 16);
    WriteAt(col, row, shadow, " ");
    // One cell to the right, over the side shadow, so the button seems to sink; both attributes
    // are the same, so the hot letter does not stand out.
    WriteHot(col + 1, row, pressedAttr, pressedAttr, Padded(caption));
    WriteAt(col + 1, row + 1, shadow, std::string(static_cast<size_t>(w + 2), ' '));
}

bool ButtonClicked(int button, int col, int row, uint8_t shadowColour, uint8_t attr, uint8_t pressedAttr,
                   std::string_view caption) {
    return TrackPress(button, col, row, shadowColour, attr, pressedAttr, caption, DrawButton, DrawButtonPressed);
}

void DrawMenuItem(int col, int row, uint8_t, uint8_t attr, uint8_t, std::string_view caption) {
    if (!Mouse().LookFlag) return;
    WriteHot(col, row, attr, HotAttr(attr), Padded(caption));
}

void DrawMenuItemPressed(int col, int row, uint8_t, uint8_t, uint8_t pressedAttr, std::string_view caption) {
    if (Mouse().LookFlag) return;
    WriteHot(col, row, pressedAttr, pressedAttr, Padded(caption));
}

bool MenuItemClicked(int button, int col, int row, uint8_t shadowColour, uint8_t attr, uint8_t pressedAttr,
                     std::string_view caption) {
    return TrackPress(button, col, row, shadowColour, attr, pressedAttr, caption, DrawMenuItem,
                      DrawMenuItemPressed);
}

bool KeyWaiting() { return dos::KeyPressed(); }
bool KeyWaitingNow() { return dos::KeyPressedNow(); }
bool InputPending() { return dos::KeyPressedNow() || dos::Mouse().buttons != 0; }
KeyCode ReadKeyCode() { return dos::ReadKey(); }

// The flag is needed because codes overlap: F1 arrives as 0 then 59, while 59 alone is a
// semicolon.
WholeKey ReadWholeKey() {
    KeyCode code = ReadKeyCode();
    if (code != 0) return {code, false};
    return {ReadKeyCode(), true};
}
void FlushKeyboard() {
    dos::FlushKeys();
    dos::FlushWheel();
}
bool CtrlDown() { return (dos::ShiftFlags() & dos::kShiftCtrl) != 0; }
bool ShiftDown() { return (dos::ShiftFlags() & dos::kShiftLeft) != 0; }

}  // namespace tui
