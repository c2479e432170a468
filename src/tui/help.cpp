#include "tui/help.h"

#include "tui/state.h"

namespace tui {

void SetHelpContext(int col, int row, int height, int topic) { Help() = {col, row, height, topic}; }

void ShowHelp(int col, int row, int topic) {
    if (topic < 1 || topic > 16 || Toolkit().helpOpen) return;
    Toolkit().helpOpen = true;
    (void)col;
    (void)row;
    Toolkit().helpOpen = false;
}

void ShowContextHelp() { ShowHelp(Help().col, Help().row, Help().topic); }

}  // namespace tui
