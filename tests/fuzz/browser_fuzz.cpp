// Any bytes opened as a directory index file in the file browser, on the
// script twin: loading, drawing the first page, moving, scrolling the pane
// sideways, marking and the write-back must stay inside the file and the
// screen whatever its counts, offsets, line counts and saved position say.
#include <cstddef>
#include <cstdint>
#include <string>

#include "browser/browser.h"
#include "dos/keyboard.h"
#include "dos/script.h"
#include "fuzz_drive.h"
#include "tui/input.h"
#include "tui/state.h"

namespace {

std::string hostFile;

void Script(dos::ScriptMachine& script) {
    namespace key = tui::key;
    script.Extended(key::Down).Extended(key::PgDn).Extended(key::Right).Extended(key::Right);
    script.Key('\n', 0x1C, dos::kShiftCtrl).Extended(key::End).Extended(key::Up).Extended(118);
    script.Extended(key::PgUp).Extended(key::Home).Extended(key::Left).Keys("\x1B");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hostFile = fuzz_drive::MakeDriveC("ID_1.IDX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_drive::WriteInput(hostFile, data, size);
    dos::ScriptMachine& script = dos::UseScript();
    tui::ResetToolkit();
    tui::MouseInit();
    tui::ShowMouse();
    Script(script);
    try {
        browser::OpenBrowser("C:\\ID_1.IDX", "D:\\FILES", {});
    } catch (const dos::ScriptEnded&) {
        // A message box waiting for a key: the input was refused.
    }
    return 0;
}
