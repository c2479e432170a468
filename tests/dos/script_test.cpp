#include "dos/script.h"

#include <gtest/gtest.h>

namespace {

// Polls the machine until the script gives up; the count of polls it allowed after its last step.
int PollsAfterTheEnd(dos::ScriptMachine& script) {
    int polls = 0;
    try {
        for (;;) {
            const bool done = script.Done();
            dos::Machine().Pump(0);
            if (done) ++polls;
        }
    } catch (const dos::ScriptEnded&) {
    }
    return polls;
}

TEST(ScriptMachine, EveryScriptGetsTheWholeGraceAfterItsEnd) {
    auto& script = dos::UseScript();
    script.graceAfterEnd = 5;
    script.Keys("a", 0);
    EXPECT_EQ(PollsAfterTheEnd(script), 5);
    // A second script on the same machine, as a test does when it runs a screen again.
    script.Keys("b", 0);
    EXPECT_EQ(PollsAfterTheEnd(script), 5);
}

}  // namespace
