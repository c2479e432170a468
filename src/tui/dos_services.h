#pragma once
// The two hooks kept while the program runs: the break keys ignored, and F1
// opening the help of the current context. Path and file helpers that need
// no screen are in base/paths.h.

namespace tui {

void InstallBreakHandlers();
void RestoreBreakHandlers();
void InstallHelpKey();
void RemoveHelpKey();
bool HelpKeyInstalled();

}  // namespace tui
