#include "dos/terminal/poll_wait.h"

#include <gtest/gtest.h>

namespace {

using dos::term::PollState;
using dos::term::PollWait;

TEST(PollWait, BlocksLongOnlyWhenTheScreenIsIdle) {
    constexpr uint64_t kLongAgo = 60'000;
    struct Case { const char* what; PollState state; int wait; } cases[] = {
        {"idle: blocks until input", {10, false, false, kLongAgo, kLongAgo}, dos::term::kIdleBlockMs},
        {"no wait asked", {0, false, false, kLongAgo, kLongAgo}, 0},
        {"a Sleep waits what it asked", {7, true, false, kLongAgo, kLongAgo}, 7},
        {"a held button keeps the repeat pace", {10, false, true, kLongAgo, kLongAgo}, 10},
        {"a held button just after input", {10, false, true, 0, kLongAgo}, 10},
        {"just after input, a drawing or work the loop runs on", {10, false, false, 5, kLongAgo}, 1},
        {"shortly after, the usual pace", {10, false, false, 100, kLongAgo}, 10},
        {"a timed screen keeps its pace", {10, false, false, kLongAgo, 300}, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(PollWait(c.state), c.wait) << c.what;
}

}  // namespace
