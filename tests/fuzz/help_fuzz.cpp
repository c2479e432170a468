// Any bytes as KORVANE.HLP in the help viewer, on the script twin: whatever
// its entries, line counts, widths and line lengths say, every topic opens
// and scrolls inside the file and the screen, or shows nothing, and the
// screen is left as it was found.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/run_state.h"
#include "dos/script.h"
#include "dos/video.h"
#include "fuzz_drive.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/state.h"

namespace {

std::string hostFile;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hostFile = fuzz_drive::MakeDriveC("KORVANE.HLP");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_drive::WriteInput(hostFile, data, size);
    base::Run().programDir = "C:";
    for (int topic = 0; topic <= 17; ++topic) {
        dos::ScriptMachine& script = dos::UseScript();
        tui::ResetToolkit();
        tui::MouseInit();
        tui::ShowMouse();
        namespace key = tui::key;
        script.Extended(key::Down).Extended(key::End).Keys("P").Extended(key::Up).Extended(key::PgUp);
        script.Click(80, 3).Keys("\x1B");
        const auto before = dos::Video().memory;
        tui::SetHelpContext(1 + topic % 3, 1 + topic % 2, 17 + topic % 5, topic);
        try {
            tui::ShowContextHelp();
        } catch (const dos::ScriptEnded&) {
        }
        Check(before == dos::Video().memory);
        Check(!tui::Toolkit().helpOpen);
    }
    return 0;
}
