#pragma once
// What a terminal sends, turned into BIOS keys, mouse reports and wheel turns. The decoder
// is a state machine over bytes and never touches the terminal: a sequence cut
// between two reads is kept until its rest arrives, and Expire settles what is
// still waiting when no more bytes came in time (the lone ESC).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/keyboard.h"

namespace dos::term {

struct InputEvent {
    enum class Kind : uint8_t { Key, Mouse, Wheel };
    Kind kind = Kind::Key;
    BiosKey key{};
    uint8_t shift = 0;      // kShiftCtrl and kShiftLeft of this event
    int buttons = 0;        // mouse: bit 0 left, bit 1 right, bit 2 middle, as now held
    int col = 0, row = 0;   // mouse and wheel: 0-based cell, inside 80 x 25
    int steps = 0;          // wheel: -1 up, +1 down

    friend bool operator==(const InputEvent& a, const InputEvent& b) {
        return a.kind == b.kind && a.key.ch == b.key.ch && a.key.scan == b.key.scan && a.shift == b.shift &&
               a.buttons == b.buttons && a.col == b.col && a.row == b.row && a.steps == b.steps;
    }
};

class InputDecoder {
public:
    void Feed(std::string_view bytes, std::vector<InputEvent>& out);
    bool Pending() const { return state_ != State::Ground; }
    // No further byte followed: ESC alone is Esc, ESC and a letter read as a
    // sequence start is Alt with that letter, anything else cut short is dropped.
    void Expire(std::vector<InputEvent>& out);

private:
    enum class State : uint8_t { Ground, Esc, Csi, Ss3, LinuxFunction, X10Mouse, Utf8 };

    void Byte(uint8_t b, std::vector<InputEvent>& out);
    void Csi(char final, std::vector<InputEvent>& out);
    void Ss3(char final, std::vector<InputEvent>& out);
    void SgrMouse(char final, std::vector<InputEvent>& out);
    void X10Mouse(std::vector<InputEvent>& out);
    void Mouse(int code, bool release, int x, int y, std::vector<InputEvent>& out);

    State state_ = State::Ground;
    std::string params_;          // parameter and intermediate bytes of CSI or SS3
    bool overlong_ = false;       // more parameter bytes than any key sends: the sequence is dropped
    uint8_t raw_[3]{};            // the three bytes of an old-style mouse report
    int rawCount_ = 0;
    char32_t utf8_ = 0;
    int utf8Left_ = 0, utf8Length_ = 0;
    int buttons_ = 0;             // mouse buttons held, across press, drag and release
};

}  // namespace dos::term
