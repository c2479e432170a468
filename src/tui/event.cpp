/*
 * Turns keyboard, wheel and mouse into one Event per look. PollEvent asks them in that order and
 * stops at the first that has something. The mouse is compared with the Seen fields of the shared
 * state, which are updated here only when the mouse gets its turn, so a button still held is
 * reported as a press after the waiting keys are read.
 */
#include "tui/event.h"

#include "dos/keyboard.h"
#include "dos/mouse.h"
#include "tui/state.h"

namespace tui {

bool Event::Ctrl() const { return (shift & dos::kShiftCtrl) != 0; }
bool Event::Shift() const { return (shift & dos::kShiftLeft) != 0; }

bool WheelOver(const Event& e, int c1, int r1, int c2, int r2) {
    return e.kind == Event::Kind::Wheel && e.col >= c1 && e.col <= c2 && e.row >= r1 && e.row <= r2;
}

namespace {

Event KeyEvent(dos::BiosKey key) {
    return {.kind = Event::Kind::Key, .ch = key.ch, .scan = key.scan, .shift = dos::ShiftFlags()};
}

// What the driver did since the last look at it through PollEvent.
Event MouseChange() {
    auto& seen = Mouse();
    const dos::MouseDriver& now = dos::Mouse();
    // Driver positions become 1-based cells of 8 by 8: x 16 gives column 3.
    const int col = now.x / 8 + 1, row = now.y / 8 + 1;
    Event e{.shift = dos::ShiftFlags(), .col = col, .row = row};
    if (now.buttons & ~seen.SeenButtons) {
        e.kind = Event::Kind::Press;
        e.buttons = now.buttons;
    } else if (seen.SeenButtons & ~now.buttons) {
        e.kind = Event::Kind::Release;
        // Holds only the buttons let go, while a press reports all that are down.
        e.buttons = seen.SeenButtons & ~now.buttons;
    } else if (now.buttons != 0 && (col != seen.SeenCol || row != seen.SeenRow)) {
        e.kind = Event::Kind::Drag;
        e.buttons = now.buttons;
    }
    seen.SeenButtons = now.buttons;
    seen.SeenCol = col;
    seen.SeenRow = row;
    return e;
}

}  // namespace

Event PollEvent() {
    if (dos::KeyPressed()) return KeyEvent(dos::ReadBiosKey());
    if (dos::WheelTurn turn; dos::TakeWheel(turn))
        return {.kind = Event::Kind::Wheel, .shift = turn.shift, .col = turn.col0 + 1, .row = turn.row0 + 1,
                .steps = turn.steps};
    if (!Mouse().Present) return {};
    return MouseChange();
}

Event ReadKeyEvent() { return KeyEvent(dos::ReadBiosKey()); }

// A key with ch 0 gives its scan code, so Home and a capital G can both give 71.
KeyCode OneByteKey(const Event& e) { return e.ch != 0 ? e.ch : e.scan; }

}  // namespace tui
