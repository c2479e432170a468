#pragma once
// One input event of the toolkit: a key with its character, scan code and
// shift state, or what the mouse did (a press, a release, a drag, a wheel
// turn) with its cell. A screen's loop takes one event per pass.
#include <cstdint>

namespace tui {

using KeyCode = uint8_t;

struct Event {
    enum class Kind : uint8_t { None, Key, Press, Release, Drag, Wheel };
    Kind kind = Kind::None;
    uint8_t ch = 0;         // key: the character, 0 for an extended key
    uint8_t scan = 0;       // key: the scan code
    uint8_t shift = 0;      // dos::kShiftCtrl and dos::kShiftLeft at the event
    int buttons = 0;        // press and drag: the buttons held; release: those let go
    int col = 0, row = 0;   // mouse and wheel: the 1-based cell under the pointer
    int steps = 0;          // wheel: negative away from the user (up)

    bool IsKey() const { return kind == Kind::Key; }
    bool Extended() const { return kind == Kind::Key && ch == 0; }
    bool Ctrl() const;
    bool Shift() const;
};

// A wheel turn with the pointer over the cells from (c1, r1) to (c2, r2).
bool WheelOver(const Event& e, int c1, int r1, int c2, int r2);

// One look at the input: a key when one waits, else a wheel turn, else what
// the mouse buttons and pointer did since the last look; Kind::None when
// nothing happened. Like KeyWaiting it may wait a moment once the screen is idle.
Event PollEvent();
// Waits for a key; the mouse is not looked at.
Event ReadKeyEvent();

// The one-byte key the screens switch on: the character, or the scan code of
// an extended key. The byte is shared on purpose where a screen wants it so
// ("A" has the code of F7, "S" that of Del, "P" that of Down): the screens that
// switch on it give both keys one meaning.
KeyCode OneByteKey(const Event& e);

}  // namespace tui
