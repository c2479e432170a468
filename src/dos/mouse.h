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
    int minX = 0, maxX = 639, minY = 0, maxY = 199;
};

MouseDriver& Mouse();

bool MouseReset();                          // true when a driver answers
void MouseShow();
void MouseHide();
void MouseGetState(int& buttons, int& x, int& y);   // polls the machine first
void MouseSetPos(int x, int y);
void MouseSetRangeX(int minX, int maxX);
void MouseSetRangeY(int minY, int maxY);

// Called by the backends: the pointer moved or the buttons changed (cell based).
void MouseEvent(int buttons, int col0, int row0);

}  // namespace dos
