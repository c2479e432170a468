/*
 * Shows a framed list of items, lets the user move through it and reports the choice. The items,
 * look, view and open flag live in one record of the toolkit state, so there is one list at a
 * time. Callers fill it with SetPickItem, then RunPickList opens or resumes the window and loops
 * over keys, wheel turns and clicks. PickStep changes a PickView without drawing; Step and Wheel
 * then bring the screen into line with it.
 */
#include "tui/pick_list.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tui/help.h"
#include "tui/list_moves.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/text.h"
#include "tui/window.h"

namespace tui {

namespace {

constexpr char kSeparatorMark = '@';
constexpr char kUpMark = '\x18', kDownMark = '\x19', kBar = '\xB3';

using PickListState = PickListRecord;

PickListState& State() { return Toolkit().pickList; }

// An item number outside the list counts as no separator, so the item vector is not read out of
// bounds.
bool IsSeparator(int item) {
    const auto& items = State().items;
    return item >= 1 && item <= static_cast<int>(items.size()) && PickItemIsSeparator(items[item - 1]);
}

void DrawItem(int item, uint8_t attr) {
    const PickListState& s = State();
    const int row = s.view.RowOf(item);
    // Items scrolled out of the window are skipped, so callers may ask for any existing item to be
    // redrawn.
    if (row < 1 || row > s.view.rows) return;
    WriteAt(s.look.x1 + 1, s.look.y1 + row, attr,
            PadRight(PickItemText(s.items[item - 1]), s.look.width).substr(0, s.look.width));
}

void DrawRows() {
    const PickView& v = State().view;
    for (int row = 1; row <= v.rows; ++row) DrawItem(v.top + row - 1, State().look.textAttr);
}

void DrawMarks() {
    const PickListState& s = State();
    const int col = s.look.x1 + s.look.width + 1;
    // The marks share the frame's right column; writing the bar when there is nothing more to see
    // erases an old arrow.
    WriteAt(col, s.look.y1 + 1, s.look.frameAttr, std::string(1, s.view.MoreAbove() ? kUpMark : kBar));
    WriteAt(col, s.look.y1 + s.view.rows, s.look.frameAttr, std::string(1, s.view.MoreBelow() ? kDownMark : kBar));
}

void Open(const PickListLook& look, int selected) {
    PickListState& s = State();
    s.look = look;
    s.view.count = static_cast<int>(s.items.size());
    s.view.rows = std::min(look.maxRows, s.view.count);
    s.view.top = 1;
    // The window opens at item 1, so a selection below the rows shown, such as 12 with 10 rows,
    // falls back to 1.
    s.view.current = selected >= 1 && selected <= s.view.rows ? selected : 1;
    OpenWindow(look.x1, look.y1, look.x1 + look.width + 1, look.y1 + s.view.rows + 1,
               {.frame = FrameStyle::Single, .frameAttr = look.frameAttr, .background = look.background,
                .closeBox = true});
    if (IsSeparator(s.view.current)) PickStep(s.view, +1, IsSeparator);
    DrawRows();
}

// Moves the cursor; a move that changed the first row shown draws the rows again.
void Step(int direction) {
    PickView& v = State().view;
    const int oldCurrent = v.current, oldTop = v.top;
    if (!PickStep(v, direction, IsSeparator)) return;
    // Scrolling redraws the rows in the plain attribute; otherwise just the line left behind needs
    // it. Highlighting the new line is left to the caller.
    if (v.top != oldTop) DrawRows();
    else DrawItem(oldCurrent, State().look.textAttr);
}

// A wheel turn over the window moves the cursor as Up or Down does.
void Wheel(const Event& e) {
    const PickListState& s = State();
    if (!WheelOver(e, s.look.x1, s.look.y1, s.look.x1 + s.look.width + 1, s.look.y1 + s.view.rows + 1)) return;
    // The sign of steps gives the direction: -2 over a ten-row list makes 2 * 3 = 6 steps up.
    for (int n = std::abs(e.steps) * WheelLines(s.view.rows); n > 0; --n) Step(e.steps < 0 ? -1 : +1);
    // RunPickList stays in its inner loop after a wheel turn, so the highlight and marks are
    // refreshed here.
    DrawItem(s.view.current, s.look.highlightAttr);
    DrawMarks();
}

// What the mouse did, as the key it stands for; None when nothing happened.
KeyCode MouseInput(bool resumable) {
    const PickListState& s = State();
    if (MouseClickIn(kRightButton, 1, 1, 80, 25, true)) return key::Esc;
    if (!MouseClickIn(kLeftButton, 1, 1, 80, 25, true)) return key::None;
    const int col = Mouse().ClickCol, row = Mouse().ClickRow;
    const int x2 = s.look.x1 + s.look.width + 1;
    if (col == s.look.x1 && row == s.look.y1) return key::Esc;   // the close box
    // An arrow cell works as a key while its mark is shown; otherwise it is plain frame and the
    // click does nothing.
    if (col == x2 && row == s.look.y1 + 1 && s.view.MoreAbove()) return key::Up;
    if (col == x2 && row == s.look.y1 + s.view.rows && s.view.MoreBelow()) return key::Down;
    // The frame is excluded here, and the row gives the item: with top 5 and y1 8, a click on row
    // 10 means item 5 + 10 - 8 - 1 = 6.
    if (col > s.look.x1 && col < x2 && row > s.look.y1 && row <= s.look.y1 + s.view.rows) {
        // The window's own cells; a separator does nothing.
        const int item = s.view.top + row - s.look.y1 - 1;
        if (IsSeparator(item)) return key::None;
        DrawItem(s.view.current, s.look.textAttr);
        // RunPickList takes the current item as the choice, so it must be set before Enter is
        // returned.
        State().view.current = item;
        return key::Enter;
    }
    if (col >= s.look.x1 && col <= x2 && row >= s.look.y1 && row <= s.look.y1 + s.view.rows + 1) return key::None;
    return resumable ? kPickClickOutside : key::None;
}

}  // namespace

void ResetPickList() { State().listOpen = false; }

void SetPickItem(std::string_view text, int index) {
    PickListState& s = State();
    if (index < 1) return;
    // This also drops the items after index, so a list has to be filled in ascending order;
    // skipped numbers become empty items.
    s.items.resize(static_cast<size_t>(index));
    s.items[index - 1] = std::string(text.substr(0, kMaxPickItem));
    if (s.listOpen) DrawItem(index, index == s.view.current ? s.look.highlightAttr : s.look.textAttr);
}

std::string PickItemText(std::string_view item) {
    // Text of three characters or fewer is all topic and shows nothing; "000@────" shows "────".
    std::string_view shown = item.size() > 3 ? item.substr(3) : std::string_view{};
    if (!shown.empty() && shown.front() == kSeparatorMark) shown.remove_prefix(1);
    return std::string(shown);
}

int PickItemTopic(std::string_view item) {
    if (item.size() < 3) return 0;
    int topic = 0;
    for (char c : item.substr(0, 3)) {
        // One character that is not a digit makes the whole topic 0; "008" gives 8.
        if (c < '0' || c > '9') return 0;
        topic = topic * 10 + (c - '0');
    }
    return topic;
}

bool PickItemIsSeparator(std::string_view item) { return item.size() > 3 && item[3] == kSeparatorMark; }

bool PickStep(PickView& v, int direction, const std::function<bool(int)>& isSeparator) {
    if (v.count < 1 || v.rows < 1) return false;
    const PickView before = v;
    // Every item and every wrap is visited at most once before giving up.
    for (int tries = 0; tries <= v.count + v.rows; ++tries) {
        if (direction < 0) {
            if (v.current > 1) {
                --v.current;
                // The top follows the cursor upwards: from current 3 and top 3, both become 2.
                v.top = std::min(v.top, v.current);
            } else {
                v.current = v.top + v.rows - 1;   // the item on the last row shown
            }
        } else {
            if (v.current < v.count) {
                ++v.current;
                // Scrolls just enough to show the new item: with 5 rows and top 3, stepping from 7
                // to 8 makes top 4.
                if (v.current > v.top + v.rows - 1) v.top = v.current - v.rows + 1;
            } else {
                v.current = v.top;   // the item on the first row shown
            }
        }
        // Back at the starting view, there is no other item to land on.
        if (v.current == before.current && v.top == before.top) break;
        if (!isSeparator(v.current)) return true;
    }
    // The search may have scrolled across separators before failing, so the whole view is put
    // back.
    v = before;
    return false;
}

void RunPickList(const PickListLook& look, int& selected, KeyCode& key, bool closeAfter, bool resumable) {
    PickListState& s = State();
    const int onEntry = selected;
    // A resumed list keeps its window, cursor and scroll position; selected is then not used to
    // place the cursor.
    if (!(resumable && s.listOpen)) Open(look, selected);
    s.listOpen = true;
    // An empty list has no current item to draw or look up, so it answers Esc at once.
    if (s.view.count < 1) {
        key = key::Esc;
        if (closeAfter) CloseWindow();
        s.listOpen = resumable && !closeAfter;
        return;
    }

    KeyCode k = key::None;
    while (k != key::Enter && k != key::Esc) {
        DrawItem(s.view.current, s.look.highlightAttr);
        DrawMarks();
        Help().topic = PickItemTopic(s.items[s.view.current - 1]);
        k = key::None;
        while (k == key::None) {
            if (const Event e = PollEvent(); e.IsKey()) k = OneByteKey(e);
            else if (e.kind == Event::Kind::Wheel) Wheel(e);
            else k = MouseInput(resumable);
        }
        // Leaves the window up and listOpen set, whatever closeAfter says, so the next resumable
        // call carries on; selected is not changed.
        if (k == kPickClickOutside) {
            key = k;
            return;
        }
        switch (k) {
        case key::Up: Step(-1); break;
        case key::Down: Step(+1); break;
        case key::Enter:
        case key::Esc: break;
        // Other keys are turned into None, which keeps the outer loop running.
        default: k = key::None; break;
        }
    }
    // A click changes the current item without highlighting it, so the chosen line is drawn here.
    if (k == key::Enter) DrawItem(s.view.current, s.look.highlightAttr);
    Help().topic = 0;
    selected = k == key::Enter ? s.view.current : onEntry;
    key = k;
    if (closeAfter) CloseWindow();
    s.listOpen = resumable && !closeAfter;
}

}  // namespace tui
