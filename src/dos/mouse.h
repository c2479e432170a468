#pragma once
// The mouse driver as interrupt 33h offers it: reset, show, hide, state in
// 640 x 200 driver units, set position and ranges. The pointer is drawn by the
// renderer while shown; it never changes video memory.
#include <cstdint>

namespace dos {

struct MouseDriver {
    bool installed = true;   // a backend without a pointing device clears it
    bool shown = false;
    int buttons = 0;         // bit 0 left, bit 1 right, bit 2 middle
    int x = 0, y = 0;        // driver units, 0..639 and 0..199
    unsigned presses = 0;    // how many times a button went down
    int minX = 0, maxX = 639, minY = 0, maxY = 199;
};

MouseDriver& Mouse();

[[nodiscard]] bool MouseReset();                          // true when a driver answers
void MouseShow();
void MouseHide();
void MouseGetState(int& buttons, int& x, int& y);   // polls the machine first
// The state the last poll left, for the further tests of one pass: no poll,
// but it counts as a look for a backend that holds a press in view.
void MouseLastState(int& buttons, int& x, int& y);
void MouseSetPos(int x, int y);
void MouseSetRangeX(int minX, int maxX);
void MouseSetRangeY(int minY, int maxY);

// Called by the backends: the pointer moved or the buttons changed (cell based).
void MouseEvent(int buttons, int col0, int row0);

// The wheel is no part of the driver: its turns wait in a queue of their own,
// read by the loops that scroll, and never move the pointer or the buttons.
struct WheelTurn {
    int steps = 0;           // negative: away from the user (up)
    int col0 = 0, row0 = 0;  // the cell under the pointer, 0-based
    uint8_t shift = 0;       // kShiftCtrl and kShiftLeft of the turn
};
// Backends. A turn at the cell, the way and the shift keys of the last one
// waiting adds its steps to it; the oldest turns are kept when the queue is full.
void WheelEvent(const WheelTurn& turn);
bool TakeWheel(WheelTurn& turn);          // the program; false when none waits
void FlushWheel();

}  // namespace dos
