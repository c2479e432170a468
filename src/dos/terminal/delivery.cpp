/*
 * Routes one decoded event to the keyboard or mouse code, and for mouse and wheel events sets the
 * shift flags first.
 */
#include "dos/terminal/delivery.h"

#include "dos/keyboard.h"
#include "dos/mouse.h"

namespace dos::term {

bool Deliver(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Key: PushKey(e.key, e.shift); return false;
    case InputEvent::Kind::Wheel:
        SetShiftFlags(e.shift);
        WheelEvent({.steps = e.steps, .col0 = e.col, .row0 = e.row, .shift = e.shift});
        return false;
    case InputEvent::Kind::Mouse: break;
    }
    // Compared before MouseEvent passes the new buttons on; plain movement gives false.
    const bool buttonsChanged = e.buttons != Mouse().buttons;
    SetShiftFlags(e.shift);
    MouseEvent(e.buttons, e.col, e.row);
    return buttonsChanged;
}

}  // namespace dos::term
