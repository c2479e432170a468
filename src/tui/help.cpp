#include "tui/help.h"

namespace tui {

uint16_t helpTopic = 0;
uint8_t helpCol = 1, helpRow = 1;
uint8_t helpRows = 19;
uint16_t helpRepeat = 40;
bool helpOpen = false;

void SetHelpContext(int col, int row, int height, int topic) {
    helpCol = static_cast<uint8_t>(col);
    helpRow = static_cast<uint8_t>(row);
    helpRows = static_cast<uint8_t>(height);
    helpTopic = static_cast<uint16_t>(topic);
}

void ShowHelp(int col, int row, int topic) {
    if (topic < 1 || topic > 16 || helpOpen) return;
    helpOpen = true;
    (void)col;
    (void)row;
    helpOpen = false;
}

}  // namespace tui
