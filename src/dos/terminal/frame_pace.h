#pragma once
// When a poll sends the frame. A screen that works between its polls (a
// search finding match after match, a tree being read, an analysis) would
// otherwise send a frame at every poll, far faster than a terminal shows
// them; so frames go at most every kFrameMs, except that the answer to input
// goes at once and the screen as it stands goes whenever the poll may block
// (the work paused or ended, or the program waits for a key).
#include <cstdint>

namespace dos::term {

constexpr uint64_t kFrameMs = 16;

struct FrameState {
    uint64_t sinceFrameMs = 0;      // since the last frame was looked at
    bool inputSinceFrame = false;   // keys or mouse taken in since then
    bool mayBlock = false;          // this poll may wait for input
};

bool FrameDue(const FrameState& s);

}  // namespace dos::term
