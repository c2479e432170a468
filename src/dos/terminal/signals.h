#pragma once
// Signals while the terminal is in raw mode. Every signal whose default action
// ends the process (SIGTERM, SIGHUP, SIGUSR1, SIGALRM, the fatal ones, the
// real-time ones...) puts the terminal back before the process ends as the
// signal says, unless the program was started with it ignored, and ends the
// process groups of the child programs still running first;
// SIGINT, SIGQUIT and SIGTSTP do nothing (Ctrl-C is a key); a resize is noted
// and wakes whoever polls ResizeFd.
#include <string_view>

#include <termios.h>

namespace dos::term {

void InstallSignalHandlers(int ttyFd, const termios& cooked, std::string_view restoreBytes);
void RemoveSignalHandlers();
void RestoreOnSignal(bool active);   // off while the shell has the terminal

int ResizeFd();       // readable after a resize; -1 without handlers
bool TakeResize();    // true once after resizes, and empties ResizeFd

}  // namespace dos::term
