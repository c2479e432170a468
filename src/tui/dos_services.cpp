/*
 * Passes the break and F1 hooks on to the DOS layer; a flag in the toolkit state makes a repeated
 * install or removal of the help key do nothing.
 */
#include "tui/dos_services.h"

#include "dos/breaks.h"
#include "dos/keyboard.h"
#include "tui/help.h"
#include "tui/state.h"

namespace tui {

void InstallBreakHandlers() { dos::IgnoreBreaks(); }

void RestoreBreakHandlers() { dos::RestoreBreaks(); }

void InstallHelpKey() {
    if (Toolkit().helpKeyInstalled) return;
    dos::SetHelpHook([] { ShowContextHelp(); });
    Toolkit().helpKeyInstalled = true;
}

void RemoveHelpKey() {
    if (!Toolkit().helpKeyInstalled) return;
    dos::ClearHelpHook();
    Toolkit().helpKeyInstalled = false;
}

bool HelpKeyInstalled() { return Toolkit().helpKeyInstalled; }

}  // namespace tui
