/*
 * Stacks windows over the text screen by saving the cells under each one and putting them back on
 * closing. OpenWindow and CloseWindow work on the window stack in Toolkit(), whose last record is
 * the active window, and RedrawTopFrame draws only that record. Closing must therefore run in
 * reverse order of opening, because each saved block shows the screen as it was with the windows
 * below it. SaveScreen and RestoreScreen use a separate single copy and leave the stack alone.
 */
#include "tui/window.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dos/console.h"
#include "dos/video.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/state.h"

namespace tui {
namespace {

constexpr size_t kMaxTitle = 78;
constexpr uint8_t kCloseBox = 0xFE;     // ■
constexpr uint8_t kShadowAttr = 0x07;
constexpr int kBlankFrame = ' ';         // DrawFrame uses a style above 4 as the character itself

// An area wholly past an edge comes out with its start beyond its end, and the loops over it then
// do nothing.
CellArea Clipped(CellArea a) {
    return {std::max(a.x1, 1), std::max(a.y1, 1), std::min(a.x2, dos::kColumns), std::min(a.y2, dos::kRows)};
}

// Two bytes per cell, character then attribute, row by row: a 10 by 3 area gives 60 bytes.
// RestoreCells must walk the same area in the same order.
std::vector<uint8_t> SaveCells(CellArea a) {
    std::vector<uint8_t> cells;
    for (int y = a.y1; y <= a.y2; ++y)
        for (int x = a.x1; x <= a.x2; ++x) {
            cells.push_back(CharAt(x, y));
            cells.push_back(AttrAt(x, y));
        }
    return cells;
}

void RestoreCells(CellArea a, const std::vector<uint8_t>& cells) {
    size_t i = 0;
    for (int y = a.y1; y <= a.y2; ++y)
        for (int x = a.x1; x <= a.x2; ++x, i += 2) PutCell(x, y, cells[i], cells[i + 1]);
}

// Keeps the characters and sets one fixed attribute, so darkening the same cells again on a frame
// redraw changes nothing.
void Darken(CellArea a) {
    a = Clipped(a);
    for (int y = a.y1; y <= a.y2; ++y)
        for (int x = a.x1; x <= a.x2; ++x) PutCell(x, y, CharAt(x, y), kShadowAttr);
}

int WindowFrameStyle(FrameStyle style) {
    auto n = static_cast<int>(style);
    return n >= 1 && n <= 4 ? n : kBlankFrame;
}

int TitleColumn(const CellArea& f, TitlePos pos, int length) {
    switch (pos) {
    case TitlePos::TopLeft:
    case TitlePos::BottomLeft: return f.x1 + 2;
    case TitlePos::TopRight:
    // Leaves one border cell before the corner: with x2 20 and length 5 the title covers columns
    // 14 to 18.
    case TitlePos::BottomRight: return f.x2 - 1 - length;
    default: {
        // With x1 1 and x2 20, inside is 18 and a title of 5 starts at 1 + 1 + 9 - 2 = 9.
        int inside = f.x2 - f.x1 - 1;
        return f.x1 + 1 + inside / 2 - length / 2;
    }
    }
}

bool InBottomBorder(TitlePos pos) { return static_cast<uint8_t>(pos) >= 4; }

void DrawFrameOf(const WindowRecord& w, bool active) {
    const CellArea& f = w.corners;
    int style = WindowFrameStyle(active ? w.frame : w.frameInactive);
    uint8_t frameAttr = active ? w.frameAttr : w.frameAttrInactive;
    uint8_t titleAttr = active ? w.titleAttr : w.titleAttrInactive;

    DrawFrame(f.x1, f.y1, f.x2, f.y2, frameAttr, style);
    // Put after the frame, since it replaces the top left corner that DrawFrame has just drawn.
    if (active && w.closeBox) PutCell(f.x1, f.y1, kCloseBox, frameAttr);

    if (w.shadow) {
        // The shadow is the row below, shifted two columns right, and the two columns beside the
        // window from its second row down.
        Darken({f.x1 + 2, f.y2 + 1, f.x2 + 2, f.y2 + 1});
        Darken({f.x2 + 1, f.y1 + 1, f.x2 + 2, f.y2});
    }

    // The inside width less one border cell at each end: corners at columns 1 and 20 leave 16, and
    // a longer title is cut to that.
    int room = f.x2 - f.x1 - 1 - 2;
    if (w.title.empty() || room <= 0) return;
    std::string_view title = w.title;
    if (static_cast<int>(title.size()) > room) title = title.substr(0, static_cast<size_t>(room));
    int length = static_cast<int>(title.size());
    WriteAt(TitleColumn(f, w.titlePos, length), InBottomBorder(w.titlePos) ? f.y2 : f.y1, titleAttr, title);
}

}  // namespace

void OpenWindow(int x1, int y1, int x2, int y2, const WindowLook& look) {
    HideMouse();
    // Must come before SaveCells, so that the saved cells hold the covered window's inactive
    // frame.
    RedrawTopFrame(false);

    WindowRecord w;
    // Copied before Window and TextBackground below change it; CloseWindow puts this state back.
    w.savedConsole = dos::Console();
    w.savedCursorCol = dos::Video().cursorCol;
    w.savedCursorRow = dos::Video().cursorRow;
    w.title = look.title.substr(0, std::min(look.title.size(), kMaxTitle));
    w.titlePos = look.titlePos;
    w.frame = look.frame;
    w.frameInactive = look.frameInactive.value_or(look.frame);
    w.frameAttr = look.frameAttr;
    w.frameAttrInactive = look.frameAttrInactive.value_or(look.frameAttr);
    w.titleAttr = look.titleAttr.value_or(look.frameAttr);
    // Falls back on the resolved w.titleAttr, so the line above must run first.
    w.titleAttrInactive = look.titleAttrInactive.value_or(w.titleAttr);
    w.shadow = look.shadow;
    w.closeBox = look.closeBox;
    w.corners = {x1, y1, x2, y2};
    // The window, one row of shadow below and two columns to the right; what
    // lies past the screen's edge is neither darkened nor saved.
    w.savedArea = Clipped({x1, y1, x2 + 2, y2 + 1});
    // Read before anything of the new window is drawn, while the cells still show what it will
    // cover.
    w.saved = SaveCells(w.savedArea);

    dos::Window(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    // The high half of the attribute is the background: 0x1F gives colour 1.
    dos::TextBackground(look.background.value_or(static_cast<uint8_t>(look.frameAttr >> 4)));
    dos::ClrScr();

    // RedrawTopFrame takes the last record, so the window has to be on the stack before its frame
    // can be drawn.
    Toolkit().windows.push_back(std::move(w));
    RedrawTopFrame(true);
    ShowMouse();
}

void CloseWindow() {
    auto& stack = Toolkit().windows;
    if (stack.empty()) return;
    HideMouse();
    // A reference into the stack, valid only until pop_back; everything needed from it is used
    // before that.
    WindowRecord& w = stack.back();
    RestoreCells(w.savedArea, w.saved);
    dos::Console() = w.savedConsole;
    dos::SetCursorPos(w.savedCursorCol, w.savedCursorRow);
    stack.pop_back();
    // The restored cells show the window below with its inactive frame, so it is redrawn as
    // active. After the last window closes this does nothing.
    RedrawTopFrame(true);
    ShowMouse();
}

void RedrawTopFrame(bool active) {
    if (Toolkit().windows.empty()) return;
    DrawFrameOf(Toolkit().windows.back(), active);
}

int WindowDepth() { return static_cast<int>(Toolkit().windows.size()); }

bool SaveScreen() {
    HideMouse();
    auto& copy = Toolkit().savedScreen;
    // Replaces any earlier copy.
    copy.emplace();
    copy->cells = dos::Video().memory;
    copy->cursorCol = dos::Video().cursorCol;
    copy->cursorRow = dos::Video().cursorRow;
    ShowMouse();
    return true;
}

void RestoreScreen() {
    auto& copy = Toolkit().savedScreen;
    if (!copy) return;
    HideMouse();
    dos::Video().memory = copy->cells;
    dos::SetCursorPos(copy->cursorCol, copy->cursorRow);
    // Dropping the copy makes a second RestoreScreen without a new SaveScreen do nothing.
    copy.reset();
    ShowMouse();
}

}  // namespace tui
