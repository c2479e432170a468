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
#include "tui/pick_view.h"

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

// selected: the current item on entry, the chosen one on return (the entry
// value on Esc). key: Enter, Esc, or kPickClickOutside (resumable lists only).
void RunPickList(const PickListLook& look, int& selected, KeyCode& key, bool closeAfter, bool resumable);

// One step up (-1) or down (+1) skipping separators; past either end of the
// list the step wraps within the rows shown. false, and the view unchanged,
// when no other item can be reached.
bool PickStep(PickView& view, int direction, const std::function<bool(int item)>& isSeparator);

}  // namespace tui
