#pragma once
// The pick list: one-line items in a framed window, moved through with the
// arrows or the mouse and chosen with Enter or a click. An item is written as
// its help topic in three digits, an optional separator mark "@", then the
// text shown: "008  C:", "000@────". Separators are shown but never current.
// A resumable list stays open between calls, so that its caller can act on
// the chosen item (or on a click outside the list, key 1) and go on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tui/input.h"

namespace tui {

constexpr size_t kMaxPickItem = 50;
constexpr KeyCode kPickClickOutside = 1;   // the key of a click outside a resumable list

// The next RunPickList opens its window anew.
void ResetPickList();
// Item `index` (1-based) becomes text, cut to 50 characters; the item count
// becomes index. An item of an open list is drawn again with its new text.
void SetPickItem(std::string_view text, int index);

// The text an item shows, its help topic (0 when its first three characters
// are not digits), and whether it is a separator.
std::string PickItemText(std::string_view item);
int PickItemTopic(std::string_view item);
bool PickItemIsSeparator(std::string_view item);

struct PickListLook {
    int x1 = 1, y1 = 1;            // the frame's top-left corner
    int width = 10;                // columns of the items
    int maxRows = 10;              // the window shrinks to fewer items
    uint8_t frameAttr = 0x07, background = 0, textAttr = 0x07, highlightAttr = 0x70;
};

// selected: the current item on entry, the chosen one on return (the entry
// value on Esc). key: Enter, Esc, or kPickClickOutside (resumable lists only).
void RunPickList(const PickListLook& look, int& selected, KeyCode& key, bool closeAfter, bool resumable);

// The scroll arithmetic, without a screen: the current item, the item on the
// window's first row, the items and the rows shown.
struct PickView {
    int count = 0, rows = 0;
    int current = 1, top = 1;
    int RowOf(int item) const { return item - top + 1; }   // 1-based window row
    bool MoreAbove() const { return top > 1; }
    bool MoreBelow() const { return top + rows - 1 < count; }
};

// One step up (-1) or down (+1) skipping separators; past either end of the
// list the step wraps within the rows shown. false, and the view unchanged,
// when no other item can be reached.
bool PickStep(PickView& view, int direction, const std::function<bool(int item)>& isSeparator);

}  // namespace tui
