#pragma once
// How long one poll of the terminal may block for input. A screen polls in a
// loop, a few milliseconds each time; once nothing has happened for a while it
// may as well sleep until the next byte arrives, which still wakes it at once.
// Something happens when input arrives, when the program changed the screen,
// and when it worked between two polls (a walk, a search or a translation
// that looks for a key between its steps). The requested wait stands while a
// mouse button is held (repeats keep their pace), while the program reads the
// clock (timed screens), and for a Sleep; just after something happened it
// shrinks, so that the rest of a window's tests do not hold back the answer
// to a key.
#include <cstdint>

namespace dos::term {

constexpr int kIdleBlockMs = 250;      // the longest block once the screen is idle
constexpr uint64_t kQuietMs = 250;     // nothing happened for this long: the screen is idle
constexpr uint64_t kBriskMs = 50;      // after something happened, polls barely wait for this long
constexpr uint64_t kClockGraceMs = 1000;
constexpr uint64_t kWorkUs = 1000;     // this long between two polls is work, not a poll loop

struct PollState {
    int requestedMs = 0;
    bool exact = false;            // a Sleep: wait what was asked
    bool buttonHeld = false;       // a button down, a press still shown, or an ESC not yet told apart
    uint64_t sinceActivityMs = 0;  // input, a changed screen, or work between polls
    uint64_t sinceClockReadMs = 0;
};

int PollWait(const PollState& s);

}  // namespace dos::term
