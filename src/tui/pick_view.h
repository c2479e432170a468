#pragma once
// The pick list's look and the scroll arithmetic of its window, which the
// toolkit's state keeps for a list that stays open between calls.
#include <cstdint>

namespace tui {

struct PickListLook {
    int x1 = 1, y1 = 1;            // the frame's top-left corner
    int width = 10;                // columns of the items
    int maxRows = 10;              // the window shrinks to fewer items
    uint8_t frameAttr = 0x07, background = 0, textAttr = 0x07, highlightAttr = 0x70;
};

// The scroll arithmetic, without a screen: the current item, the item on the
// window's first row, the items and the rows shown.
struct PickView {
    int count = 0, rows = 0;
    int current = 1, top = 1;
    int RowOf(int item) const { return item - top + 1; }   // 1-based window row
    bool MoreAbove() const { return top > 1; }
    bool MoreBelow() const { return top + rows - 1 < count; }
};

}  // namespace tui
