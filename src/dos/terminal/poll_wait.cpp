/*
 * Picks one poll's wait by the first rule that matches, so the order of the tests matters.
 */
#include "dos/terminal/poll_wait.h"

#include <algorithm>

namespace dos::term {

int PollWait(const PollState& s) {
    if (s.requestedMs <= 0 || s.exact || s.buttonHeld) return s.requestedMs;
    if (s.sinceActivityMs < kBriskMs) return std::min(s.requestedMs, 1);
    if (s.sinceClockReadMs < kClockGraceMs || s.sinceActivityMs < kQuietMs) return s.requestedMs;
    // A longer request is kept: 10 becomes 250, 400 stays 400.
    return std::max(s.requestedMs, kIdleBlockMs);
}

}  // namespace dos::term
