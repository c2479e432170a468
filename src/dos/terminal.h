#pragma once
// The real machine: the user's terminal as screen, keyboard and mouse.
namespace dos {

struct TerminalOptions {
    bool monochrome = false;   // from the machine file; also when the terminal has under 8 colours or NO_COLOR is set
    bool bell = true;          // the speaker as the terminal bell
};

// Opens /dev/tty in raw mode on the alternate screen with the mouse reported,
// and makes it the machine. False when there is no terminal.
bool StartTerminal(const TerminalOptions& options);
// Restores the terminal; with keepLastFrame the last screen is written once
// more on the main screen, so it stays above the prompt.
void StopTerminal(bool keepLastFrame);
// The DOS shell gets the real terminal (cooked mode, main screen) while it runs.
void ReleaseTerminal();
void ReclaimTerminal();   // raw mode and alternate screen again, everything redrawn

}  // namespace dos
