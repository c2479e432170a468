#pragma once
// The real machine: the user's terminal as screen, keyboard and mouse.
#include <functional>
#include <string_view>

namespace dos {

struct TerminalOptions {
    bool monochrome = false;   // from the machine file; also when the terminal has under 8 colours or NO_COLOR is set
    bool bell = true;          // the speaker as the terminal bell
    // Asks the terminal where its cursor stands and starts the DOS cursor
    // there, as a program started from a prompt finds it.
    bool startAtCursor = false;
};

// Opens /dev/tty in raw mode on the alternate screen with the mouse reported,
// and makes it the machine. False when there is no terminal.
[[nodiscard]] bool StartTerminal(const TerminalOptions& options);
// Restores the terminal; with keepLastFrame the last screen is written once
// more on the main screen, so it stays above the prompt.
void StopTerminal(bool keepLastFrame);
// Restores the terminal and its own screen, less the command that started the
// program: the row above the cursor's starting row is erased and the cursor put
// at its start, where the shell's next prompt takes its place (started with
// startAtCursor; without an answer from the terminal, as StopTerminal(false)).
void StopTerminalEraseCommandRow();
// A program's run on the terminal, set up as the machine file says (colour or
// monochrome, the bell): run's exit code, the terminal restored with its last
// frame kept, or without it when run throws (the exception goes on). Without
// a terminal, noTerminal on the standard error and exit code 1.
[[nodiscard]] int RunOnTerminal(std::string_view noTerminal, const std::function<int()>& run);

// The DOS shell gets the real terminal (cooked mode, main screen) while it runs.
void ReleaseTerminal();
void ReclaimTerminal();   // raw mode and alternate screen again, everything redrawn

}  // namespace dos
