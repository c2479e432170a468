#include "dos/mouse.h"

#include <algorithm>
#include <deque>

#include "dos/backend.h"

namespace dos {

MouseDriver& Mouse() {
    static MouseDriver driver;
    return driver;
}

namespace {
void Clamp(MouseDriver& m) {
    m.x = std::clamp(m.x, m.minX, m.maxX);
    m.y = std::clamp(m.y, m.minY, m.maxY);
}
constexpr size_t kWheelQueue = 16;
constexpr int kMaxWheelSteps = 255;   // one waiting turn

std::deque<WheelTurn>& Wheel() {
    static std::deque<WheelTurn> turns;
    return turns;
}
}  // namespace

bool MouseReset() {
    auto& m = Mouse();
    m.shown = false;
    m.minX = 0; m.maxX = 639; m.minY = 0; m.maxY = 199;
    m.x = 320; m.y = 100;
    return m.installed;
}

void MouseShow() { Mouse().shown = true; }
void MouseHide() { Mouse().shown = false; }

void MouseGetState(int& buttons, int& x, int& y) {
    Poll();
    const auto& m = Mouse();
    buttons = m.buttons;
    x = m.x;
    y = m.y;
}

void MouseLastState(int& buttons, int& x, int& y) {
    Machine().Looked();
    const auto& m = Mouse();
    buttons = m.buttons;
    x = m.x;
    y = m.y;
}

void MouseSetPos(int x, int y) {
    auto& m = Mouse();
    m.x = x;
    m.y = y;
    Clamp(m);
}

void MouseSetRangeX(int minX, int maxX) {
    auto& m = Mouse();
    m.minX = std::min(minX, maxX);
    m.maxX = std::max(minX, maxX);
    Clamp(m);
}

void MouseSetRangeY(int minY, int maxY) {
    auto& m = Mouse();
    m.minY = std::min(minY, maxY);
    m.maxY = std::max(minY, maxY);
    Clamp(m);
}

void MouseEvent(int buttons, int col0, int row0) {
    auto& m = Mouse();
    if ((buttons & 7 & ~m.buttons) != 0) ++m.presses;
    m.buttons = buttons & 7;
    m.x = std::clamp(col0, 0, 79) * 8;
    m.y = std::clamp(row0, 0, 24) * 8;
    Clamp(m);
}

void WheelEvent(const WheelTurn& turn) {
    // A fast spin sends many turns at once: those at the same cell, the same
    // way and with the same shift keys wait as one, so that none is lost.
    if (!Wheel().empty()) {
        WheelTurn& last = Wheel().back();
        if (last.col0 == turn.col0 && last.row0 == turn.row0 && last.shift == turn.shift &&
            (last.steps < 0) == (turn.steps < 0)) {
            last.steps = std::clamp(last.steps + turn.steps, -kMaxWheelSteps, kMaxWheelSteps);
            return;
        }
    }
    if (Wheel().size() < kWheelQueue) Wheel().push_back(turn);
}

bool TakeWheel(WheelTurn& turn) {
    if (Wheel().empty()) return false;
    turn = Wheel().front();
    Wheel().pop_front();
    return true;
}

void FlushWheel() { Wheel().clear(); }

}  // namespace dos
