#pragma once
// The scripted twin of the machine for tests: keys and mouse moves are handed
// out one step per poll, a press is held for a number of polls as a hand holds
// it, time is virtual, beeps are recorded. When the script has run out and the
// program keeps polling, ScriptEnded is thrown so that a test never hangs.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "dos/backend.h"

namespace dos {

struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the script of keys and clicks has run out") {}
};

class ScriptMachine : public Backend {
public:
    struct Beeped { int frequency, ms; };

    // A key is followed by kKeyPause polls without input, as a hand leaves time
    // between keys for the program to answer; typed-ahead keys use pause 0.
    static constexpr int kKeyPause = 32;
    ScriptMachine& Keys(std::string_view text, int pause = kKeyPause);   // ordinary characters
    ScriptMachine& Key(uint8_t ch, uint8_t scan = 0, uint8_t shift = 0, int pause = kKeyPause);
    ScriptMachine& Extended(uint8_t scan, uint8_t shift = 0, int pause = kKeyPause);   // zero character
    ScriptMachine& Press(int col, int row, int buttons = 1, int hold = 8);  // 1-based cell
    ScriptMachine& Move(int col, int row, int hold = 8);         // keeps the buttons
    ScriptMachine& Release(int hold = 2);
    ScriptMachine& Click(int col, int row, int buttons = 1);     // press, hold, release
    ScriptMachine& Wheel(int col, int row, int steps, int pause = 2);   // a turn: -1 up, +1 down
    ScriptMachine& Idle(int polls);
    ScriptMachine& NoMouse();                                     // no driver answers

    bool Done() const { return steps_.empty() && hold_ == 0; }
    std::vector<Beeped> beeps;
    int graceAfterEnd = 400;   // polls allowed each time the steps run out

    bool Pump(int waitMs) override;
    uint64_t Milliseconds() override { return now_; }
    void Sleep(int ms) override { now_ += ms > 0 ? ms : 0; Pump(0); }
    void Beep(int frequency, int ms) override { beeps.push_back({frequency, ms}); }
    void Wall(int64_t& seconds, int& hundredths) override;
    void AdvanceClock(uint64_t ms) { now_ += ms; }

private:
    enum class Kind { Key, Mouse, Wheel, Idle };
    struct Step { Kind kind; uint8_t ch, scan, shift; int buttons, col, row, hold; };
    std::deque<Step> steps_;
    int hold_ = 0;
    int buttons_ = 0, col_ = 0, row_ = 0;
    int graceUsed_ = 0;
    uint64_t now_ = 1'000'000;
};

// Installs a fresh script twin as the machine (and resets the keyboard, the
// mouse driver, the console and video memory); returns it for scripting.
ScriptMachine& UseScript();

}  // namespace dos
