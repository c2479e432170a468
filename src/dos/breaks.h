#pragma once
// Ctrl-C and Ctrl-\ from the terminal: ignored while the program runs, the
// previous handling put back around child programs and at exit.
namespace dos {

void IgnoreBreaks();     // saves the current handling once; a second call does nothing
void RestoreBreaks();    // puts the saved handling back; nothing when none is saved

}  // namespace dos
