#pragma once
// The script twin that keeps the screen as it was when the program first
// polled after the last scripted step: what a screen showed at the end.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "dos/script.h"
#include "dos/video.h"
#include "support/fresh_screen.h"

namespace testing_support {

class SnapshotScript : public dos::ScriptMachine {
public:
    bool Pump(int waitMs) override {
        if (Done() && !taken) {
            shot = dos::Video().memory;
            taken = true;
        }
        return ScriptMachine::Pump(waitMs);
    }
    std::array<uint8_t, dos::kVideoBytes> shot{};
    bool taken = false;
};

// Installs a fresh snapshot twin as the machine, the toolkit reset.
inline SnapshotScript& UseSnapshotScript() {
    dos::UseScript();
    auto twin = std::make_unique<SnapshotScript>();
    SnapshotScript& ref = *twin;
    dos::SetMachine(std::move(twin));
    ResetToolkit();
    return ref;
}

// Runs a screen until the script has run out, then puts on the screen what
// the screen showed at that moment, for the checks that follow.
template <class Screen>
void ShowUntilScriptEnds(SnapshotScript& script, Screen screen) {
    script.taken = false;
    EXPECT_THROW(screen(), dos::ScriptEnded);
    ASSERT_TRUE(script.taken);
    dos::Video().memory = script.shot;
}

}  // namespace testing_support
