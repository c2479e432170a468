#include "dos/script.h"

#include "dos/console.h"
#include "dos/keyboard.h"
#include "dos/mouse.h"
#include "dos/video.h"

namespace dos {

ScriptMachine& ScriptMachine::Keys(std::string_view text, int pause) {
    for (unsigned char c : text) Key(c, 0, 0, pause);
    return *this;
}

ScriptMachine& ScriptMachine::Key(uint8_t ch, uint8_t scan, uint8_t shift, int pause) {
    steps_.push_back({Kind::Key, ch, scan, shift, 0, 0, 0, pause});
    return *this;
}

ScriptMachine& ScriptMachine::Extended(uint8_t scan, uint8_t shift, int pause) {
    return Key(0, scan, shift, pause);
}

ScriptMachine& ScriptMachine::Press(int col, int row, int buttons, int hold) {
    buttons_ = buttons;
    col_ = col;
    row_ = row;
    steps_.push_back({Kind::Mouse, 0, 0, 0, buttons, col, row, hold});
    return *this;
}

ScriptMachine& ScriptMachine::Move(int col, int row, int hold) {
    col_ = col;
    row_ = row;
    steps_.push_back({Kind::Mouse, 0, 0, 0, buttons_, col, row, hold});
    return *this;
}

ScriptMachine& ScriptMachine::Release(int hold) {
    buttons_ = 0;
    steps_.push_back({Kind::Mouse, 0, 0, 0, 0, col_, row_, hold});
    return *this;
}

ScriptMachine& ScriptMachine::Click(int col, int row, int buttons) {
    return Press(col, row, buttons).Release();
}

ScriptMachine& ScriptMachine::Wheel(int col, int row, int steps, int pause) {
    steps_.push_back({Kind::Wheel, 0, 0, 0, steps, col, row, pause});
    return *this;
}

ScriptMachine& ScriptMachine::Idle(int polls) {
    steps_.push_back({Kind::Idle, 0, 0, 0, 0, 0, 0, polls});
    return *this;
}

ScriptMachine& ScriptMachine::NoMouse() {
    Mouse().installed = false;
    return *this;
}

bool ScriptMachine::Pump(int waitMs) {
    if (hold_ > 0) {
        --hold_;
        now_ += waitMs > 0 ? waitMs : 1;
        return false;
    }
    if (steps_.empty()) {
        if (++graceUsed_ > graceAfterEnd) throw ScriptEnded();
        now_ += waitMs > 0 ? waitMs : 1;
        return false;
    }
    graceUsed_ = 0;   // the grace counts from the end of the steps added since
    Step step = steps_.front();
    steps_.pop_front();
    now_ += 1;
    switch (step.kind) {
    case Kind::Key: PushKey({step.ch, step.scan}, step.shift); break;
    case Kind::Mouse: MouseEvent(step.buttons, step.col - 1, step.row - 1); break;
    case Kind::Wheel: WheelEvent({.steps = step.buttons, .col0 = step.col - 1, .row0 = step.row - 1}); break;
    case Kind::Idle: break;
    }
    hold_ = step.hold;
    return step.kind != Kind::Idle;
}

void ScriptMachine::Wall(int64_t& seconds, int& hundredths) {
    // 1 June 2026, 10:00:00 UTC plus the virtual time that has passed.
    constexpr int64_t kStart = 1780308000;
    seconds = kStart + static_cast<int64_t>(now_ / 1000);
    hundredths = static_cast<int>(now_ % 1000 / 10);
}

ScriptMachine& UseScript() {
    ResetKeyboard();
    Mouse() = MouseDriver{};
    FlushWheel();
    Console() = ConsoleState{};
    Video() = VideoState{};
    auto script = std::make_unique<ScriptMachine>();
    auto& ref = *script;
    SetMachine(std::move(script));
    return ref;
}

}  // namespace dos
