#include <gtest/gtest.h>

#include "dos/terminal/frame_pace.h"

namespace {

using dos::term::FrameDue;

TEST(FramePace, AFrameAtTheTerminalsPaceAndAtOnceWhenItMatters) {
    struct Case { uint64_t sinceFrameMs; bool input, mayBlock, due; } cases[] = {
        {0, false, false, false},   // work between polls: the frame waits its turn
        {15, false, false, false},
        {16, false, false, true},
        {500, false, false, true},
        {0, true, false, true},     // the answer to a key goes at once
        {0, false, true, true},     // the work paused or ended: the screen as it stands
        {3, true, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameDue({.sinceFrameMs = c.sinceFrameMs, .inputSinceFrame = c.input, .mayBlock = c.mayBlock}), c.due)
            << c.sinceFrameMs << " " << c.input << " " << c.mayBlock;
}

}  // namespace
