#pragma once
// A fresh machine for screen tests: the script twin, no window open, the
// palette of the video mode, the mouse reset with its pointer shown.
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

}  // namespace testing_support
