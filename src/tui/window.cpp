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

namespace tui {
namespace {

constexpr size_t kMaxTitle = 78;
constexpr uint8_t kCloseBox = 0xFE;     // ■
constexpr uint8_t kShadowAttr = 0x07;
constexpr int kBlankFrame = ' ';         // DrawFrame uses a style above 4 as the character itself

// A rectangle of cells, clipped to the screen; empty when x1 > x2 or y1 > y2.
struct Area {
    int x1, y1, x2, y2;
};

Area Clipped(Area a) {
    return {std::max(a.x1, 1), std::max(a.y1, 1), std::min(a.x2, dos::kColumns), std::min(a.y2, dos::kRows)};
}

std::vector<uint8_t> SaveCells(Area a) {
    std::vector<uint8_t> cells;
    for (int y = a.y1; y <= a.y2; ++y)
        for (int x = a.x1; x <= a.x2; ++x) {
            cells.push_back(CharAt(x, y));
            cells.push_back(AttrAt(x, y));
        }
    return cells;
}

void RestoreCells(Area a, const std::vector<uint8_t>& cells) {
    size_t i = 0;
    for (int y = a.y1; y <= a.y2; ++y)
        for (int x = a.x1; x <= a.x2; ++x, i += 2) PutCell(x, y, cells[i], cells[i + 1]);
}

void Darken(Area a) {
    a = Clipped(a);
    for (int y = a.y1; y <= a.y2; ++y)
        for (int x = a.x1; x <= a.x2; ++x) PutCell(x, y, CharAt(x, y), kShadowAttr);
}

struct WindowRecord {
    dos::ConsoleState savedConsole;   // text window and attribute in force before
    int savedCursorCol = 0, savedCursorRow = 0;
    std::string title;
    TitlePos titlePos = TitlePos::TopCentre;
    uint8_t titleAttr = 0, titleAttrInactive = 0;
    int frameStyle = 0, frameStyleInactive = 0;
    uint8_t frameAttr = 0, frameAttrInactive = 0;
    bool shadow = false, closeBox = false;
    // The corners are kept with the record, so that a restore always matches
    // the cells that were saved, whatever the text window is at that moment.
    Area frame{};
    Area savedArea{};
    std::vector<uint8_t> saved;
};

std::vector<WindowRecord>& Stack() {
    static std::vector<WindowRecord> stack;
    return stack;
}

struct ScreenCopy {
    std::array<uint8_t, dos::kVideoBytes> cells;
    int cursorCol, cursorRow;
};

std::optional<ScreenCopy>& SavedScreen() {
    static std::optional<ScreenCopy> copy;
    return copy;
}

int WindowFrameStyle(int style) { return style >= 1 && style <= 4 ? style : kBlankFrame; }

int TitleColumn(const Area& f, TitlePos pos, int length) {
    switch (pos) {
    case TitlePos::TopLeft:
    case TitlePos::BottomLeft: return f.x1 + 2;
    case TitlePos::TopRight:
    case TitlePos::BottomRight: return f.x2 - 1 - length;
    default: {
        int inside = f.x2 - f.x1 - 1;
        return f.x1 + 1 + inside / 2 - length / 2;
    }
    }
}

bool InBottomBorder(TitlePos pos) { return static_cast<uint8_t>(pos) >= 4; }

void DrawFrameOf(const WindowRecord& w, bool active) {
    const Area& f = w.frame;
    int style = WindowFrameStyle(active ? w.frameStyle : w.frameStyleInactive);
    uint8_t frameAttr = active ? w.frameAttr : w.frameAttrInactive;
    uint8_t titleAttr = active ? w.titleAttr : w.titleAttrInactive;

    DrawFrame(f.x1, f.y1, f.x2, f.y2, frameAttr, style);
    if (active && w.closeBox) PutCell(f.x1, f.y1, kCloseBox, frameAttr);

    if (w.shadow) {
        Darken({f.x1 + 2, f.y2 + 1, f.x2 + 2, f.y2 + 1});
        Darken({f.x2 + 1, f.y1 + 1, f.x2 + 2, f.y2});
    }

    int room = f.x2 - f.x1 - 1 - 2;
    if (w.title.empty() || room <= 0) return;
    std::string_view title = w.title;
    if (static_cast<int>(title.size()) > room) title = title.substr(0, static_cast<size_t>(room));
    int length = static_cast<int>(title.size());
    WriteAt(TitleColumn(f, w.titlePos, length), InBottomBorder(w.titlePos) ? f.y2 : f.y1, titleAttr, title);
}

}  // namespace

void OpenWindow(int x1, int y1, int x2, int y2, std::string_view title, TitlePos titlePos, uint8_t titleAttr,
                uint8_t titleAttrInactive, int frameStyle, int frameStyleInactive, uint8_t frameAttr,
                uint8_t frameAttrInactive, bool shadow, uint8_t background, bool closeBox) {
    HideMouse();
    RedrawTopFrame(false);

    WindowRecord w;
    w.savedConsole = dos::Console();
    w.savedCursorCol = dos::Video().cursorCol;
    w.savedCursorRow = dos::Video().cursorRow;
    w.title = title.substr(0, std::min(title.size(), kMaxTitle));
    w.titlePos = titlePos;
    w.titleAttr = titleAttr;
    w.titleAttrInactive = titleAttrInactive;
    w.frameStyle = frameStyle;
    w.frameStyleInactive = frameStyleInactive;
    w.frameAttr = frameAttr;
    w.frameAttrInactive = frameAttrInactive;
    w.shadow = shadow;
    w.closeBox = closeBox;
    w.frame = {x1, y1, x2, y2};
    // The window, one row of shadow below and two columns to the right; what
    // lies past the screen's edge is neither darkened nor saved.
    w.savedArea = Clipped({x1, y1, x2 + 2, y2 + 1});
    w.saved = SaveCells(w.savedArea);

    dos::Window(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    dos::TextBackground(background);
    dos::ClrScr();

    Stack().push_back(std::move(w));
    RedrawTopFrame(true);
    ShowMouse();
}

void CloseWindow() {
    auto& stack = Stack();
    if (stack.empty()) return;
    HideMouse();
    WindowRecord& w = stack.back();
    RestoreCells(w.savedArea, w.saved);
    dos::Console() = w.savedConsole;
    dos::SetCursorPos(w.savedCursorCol, w.savedCursorRow);
    stack.pop_back();
    RedrawTopFrame(true);
    ShowMouse();
}

void RedrawTopFrame(bool active) {
    if (Stack().empty()) return;
    DrawFrameOf(Stack().back(), active);
}

int WindowDepth() { return static_cast<int>(Stack().size()); }

void ResetWindows() { Stack().clear(); }

bool SaveScreen() {
    HideMouse();
    auto& copy = SavedScreen();
    copy.emplace();
    copy->cells = dos::Video().memory;
    copy->cursorCol = dos::Video().cursorCol;
    copy->cursorRow = dos::Video().cursorRow;
    ShowMouse();
    return true;
}

void RestoreScreen() {
    auto& copy = SavedScreen();
    if (!copy) return;
    HideMouse();
    dos::Video().memory = copy->cells;
    dos::SetCursorPos(copy->cursorCol, copy->cursorRow);
    copy.reset();
    ShowMouse();
}

}  // namespace tui
