#pragma once
// A fresh machine for screen tests: the script twin, no window open, the
// palette of the video mode, the mouse reset with its pointer shown; the base
// fixture of screen tests; and loops that run until the script ends.
#include <gtest/gtest.h>

#include "dos/script.h"
#include "dos/video.h"
#include "tui/input.h"
#include "tui/state.h"

namespace testing_support {

// The toolkit as at start, with the mouse started and its pointer shown, for
// a test that installs a twin of its own.
inline void ResetToolkit() {
    tui::ResetToolkit();
    tui::MouseInit();
    tui::ShowMouse();
}

inline dos::ScriptMachine& FreshScreen(int videoMode = 3) {
    dos::ScriptMachine& script = dos::UseScript();
    dos::Video().mode = videoMode;
    ResetToolkit();
    return script;
}

// The base of screen tests: a fresh screen before the test, and again with
// Start() before each further case of a table; Prepare() is the fixture's
// own set-up after it. The toolkit is put back after the test.
class ScreenTest : public ::testing::Test {
protected:
    dos::ScriptMachine* script = nullptr;

    void SetUp() override { Start(); }
    void TearDown() override { tui::ResetToolkit(); }
    void Start(int videoMode = 3) {
        script = &FreshScreen(videoMode);
        Prepare();
    }
    virtual void Prepare() {}
};

// Runs step again and again until the script of keys and clicks has run out.
template <class Step>
void RepeatUntilScriptEnds(Step step) {
    try {
        for (;;) step();
    } catch (const dos::ScriptEnded&) {
    }
}

// Calls poll until it answers true; false when the script ran out first.
template <class Poll>
bool PollUntil(Poll poll) {
    try {
        while (!poll()) {
        }
        return true;
    } catch (const dos::ScriptEnded&) {
        return false;
    }
}

}  // namespace testing_support
