// KORVSHOW.EXE: the slide show, started from a prompt in the user's terminal.
#include <cstdio>

#include "dos/drives.h"
#include "dos/terminal.h"
#include "slideshow/program_area.h"
#include "slideshow/slideshow.h"

int main() {
    const dos::MachineSettings& machine = dos::MachineConfig();
    dos::TerminalOptions options;
    options.monochrome = machine.video == dos::VideoChoice::Mono;
    options.bell = machine.beep;
    // RunSlideShow erases the row above the cursor as the command's row, so the cursor must begin
    // where the user's prompt left it.
    options.startAtCursor = true;
    if (!dos::StartTerminal(options)) {
        // With no terminal to draw on, the message goes to standard error and the exit code is 1.
        std::fputs("KORVSHOW : pas de terminal (/dev/tty) où s'afficher.\n", stderr);
        return 1;
    }
    const int code = slideshow::RunSlideShow(slideshow::programArea);
    dos::StopTerminalEraseCommandRow();
    return code;
}
