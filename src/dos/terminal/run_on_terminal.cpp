/*
 * Runs a program between StartTerminal and StopTerminal and returns its code, or prints noTerminal
 * and returns 1 when the start fails.
 */
#include <cstdio>

#include "dos/drives.h"
#include "dos/terminal.h"

namespace dos {

int RunOnTerminal(std::string_view noTerminal, const std::function<int()>& run) {
    const MachineSettings& machine = MachineConfig();
    TerminalOptions options;
    options.monochrome = machine.video == VideoChoice::Mono;
    options.bell = machine.beep;
    if (!StartTerminal(options)) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(noTerminal.size()), noTerminal.data());
        return 1;
    }
    int code = 1;
    try {
        code = run();
    } catch (...) {
        // An exception must not leave with the terminal still started.
        StopTerminal(false);
        throw;
    }
    StopTerminal(true);
    return code;
}

}  // namespace dos
