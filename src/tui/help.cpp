#include "tui/help.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "base/paths.h"
#include "base/run_state.h"
#include "dos/clock.h"
#include "dos/console.h"
#include "dos/files.h"
#include "dos/mouse.h"
#include "dos/video.h"
#include "tui/help_file.h"
#include "tui/input.h"
#include "tui/list_moves.h"
#include "tui/screen.h"
#include "tui/state.h"

namespace tui {

namespace {

using help_file::Topic;

constexpr uint8_t kCloseBox = 0xFE, kHorizontal = 0xC4, kVertical = 0xB3, kScrollBar = 0xB0;
constexpr uint8_t kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9, kArrowUp = 0x1E, kArrowDown = 0x1F;
constexpr std::string_view kTitle = " Aide ", kEscape = " Esc ";

// The help window's attributes in Toolkit().helpAttrs, by what they colour.
enum HelpAttr : size_t { Frame, Text, Title, Escape, CloseBoxAttr, ArrowUpAttr, ArrowDownAttr };
uint8_t A(HelpAttr a) { return Toolkit().helpAttrs[a]; }

// Clears helpOpen however the viewer is left.
struct OpenFlag {
    OpenFlag() { Toolkit().helpOpen = true; }
    ~OpenFlag() { Toolkit().helpOpen = false; }
};

std::optional<Topic> LoadTopic(int topic) {
    dos::File file;
    if (file.Open(base::JoinPath(base::ProgramDir(), "KORVANE.HLP"), dos::OpenMode::Read) != dos::kOk)
        return std::nullopt;
    std::optional<Topic> read = help_file::ReadTopic(file, topic);
    (void)file.Close();
    return read;
}

// What the window covers and everything it changes, put back when it closes:
// the cells from its top-left to its bottom-right corner as one block of
// video memory, the text window and attribute, the cursor and the pointer.
class SavedUnder {
public:
    SavedUnder(int col, int row, int x2, int y2)
        : from_(CellOffset(col, row)), to_(CellOffset(x2, y2) + 2u), console_(dos::Console()),
          cursorCol_(dos::Video().cursorCol), cursorRow_(dos::Video().cursorRow),
          cursorStart_(dos::Video().cursorStart), cursorEnd_(dos::Video().cursorEnd), pointerShown_(Mouse().Shown) {
        HideMouse();
        const auto& memory = dos::Video().memory;
        cells_.assign(memory.begin() + from_, memory.begin() + to_);
        HideCursor();
    }
    ~SavedUnder() {
        HideMouse();
        std::copy(cells_.begin(), cells_.end(), dos::Video().memory.begin() + from_);
        dos::Console() = console_;
        dos::SetCursorPos(cursorCol_, cursorRow_);
        dos::SetCursorShape(cursorStart_, cursorEnd_);
        if (pointerShown_) ShowMouse();
    }
    SavedUnder(const SavedUnder&) = delete;
    SavedUnder& operator=(const SavedUnder&) = delete;

private:
    size_t from_, to_;
    std::vector<uint8_t> cells_;
    dos::ConsoleState console_;
    int cursorCol_, cursorRow_;
    uint8_t cursorStart_, cursorEnd_;
    bool pointerShown_;
};

// The window of one topic: its corners, the lines on show and their drawing.
class HelpWindow {
public:
    HelpWindow(int col, int row, const Topic& topic)
        : topic_(topic), col_(col), row_(row), lines_(static_cast<int>(topic.lines.size())),
          visible_(std::min(lines_, Help().rows)), scrolls_(lines_ > visible_) {}

    // Shown only when every cell of it lies on the screen.
    bool Fits() const {
        const int64_t x2 = col_ + int64_t{topic_.width} + 3, y2 = row_ + int64_t{visible_} + 1;
        return visible_ >= 1 && col_ >= 1 && row_ >= 1 && x2 <= dos::kColumns && y2 <= dos::kRows;
    }
    int X2() const { return col_ + static_cast<int>(topic_.width) + 3; }
    int Y2() const { return row_ + visible_ + 1; }

    void DrawFrame() const {
        const int x2 = X2(), y2 = Y2();
        PutCell(col_, row_, kCloseBox, A(CloseBoxAttr));
        for (int x = col_ + 1; x < x2; ++x) {
            PutCell(x, row_, kHorizontal, A(Frame));
            PutCell(x, y2, kHorizontal, A(Frame));
        }
        PutCell(x2, row_, kTopRight, A(Frame));
        PutCell(col_, y2, kBottomLeft, A(Frame));
        PutCell(x2, y2, kBottomRight, A(Frame));
        for (int y = row_ + 1; y < y2; ++y) {
            PutCell(col_, y, kVertical, A(Frame));
            PutCell(x2, y, scrolls_ ? kScrollBar : kVertical, A(Frame));
            for (int x = col_ + 1; x < x2; ++x) PutCell(x, y, ' ', A(Text));
        }
        if (scrolls_) {
            PutCell(x2, row_ + 1, kArrowUp, A(ArrowUpAttr));
            PutCell(x2, y2 - 1, kArrowDown, A(ArrowDownAttr));
        }
        const std::string_view title = Cut(kTitle);
        WriteAt(col_ + (x2 - col_ - static_cast<int>(title.size())) / 2, row_, A(Title), title);
        WriteAt(col_ + 2, y2, A(Escape), Cut(kEscape));
    }

    // Lines top..top + visible - 1 (0-based) on the window's rows.
    void DrawPage() const {
        for (int i = 0; i < visible_; ++i) {
            const std::string_view line = Cut(topic_.lines[static_cast<size_t>(top_ + i)]);
            const int y = row_ + 1 + i;
            WriteAt(col_ + 2, y, A(Text), line);
            for (int x = col_ + 2 + static_cast<int>(line.size()); x < X2(); ++x) PutCell(x, y, ' ', A(Text));
        }
    }

    // Moves the first line shown by delta, within the topic; false when it cannot move.
    bool Scroll(int delta) {
        const int top = std::clamp(top_ + delta, 0, lines_ - visible_);
        if (top == top_) return false;
        top_ = top;
        DrawPage();
        return true;
    }

    void Run() {
        DrawFrame();
        DrawPage();
        ShowMouse();
        for (;;) {
            if (KeyWaiting()) {
                const WholeKey k = ReadWholeKey();
                if (!k.extended && k.code == key::Esc) return;
                Act(k);
            }
            // The window is the only thing that takes input while it is open:
            // the wheel scrolls it wherever the pointer is, three lines a step.
            for (dos::WheelTurn turn; dos::TakeWheel(turn);) Scroll(turn.steps * WheelLines(visible_));
            if (!Mouse().Present) continue;
            int buttons = 0, x = 0, y = 0;
            dos::MouseGetState(buttons, x, y);
            if (buttons != kLeftButton) continue;
            const int col = x / 8 + 1, row = y / 8 + 1;
            if (col == col_ && row == row_) {
                if (MouseReleasedIn(kLeftButton, col_, row_, col_, row_)) return;
            } else if (scrolls_ && col == X2() && (row == row_ + 1 || row == Y2() - 1)) {
                HoldArrow(row, row == row_ + 1 ? -1 : 1);
            }
        }
    }

private:
    std::string_view Cut(std::string_view s) const { return s.substr(0, topic_.width); }

    // Up and Down as the Part's key codes have them (H and P are the same
    // codes); the page and end keys only as the keys themselves.
    void Act(WholeKey k) {
        switch (k.code) {
        case key::Up: Scroll(-1); return;
        case key::Down: Scroll(1); return;
        default: break;
        }
        if (!k.extended) return;
        switch (k.code) {
        case key::PgUp: Scroll(-visible_); break;
        case key::PgDn: Scroll(visible_); break;
        case key::Home: Scroll(-lines_); break;
        case key::End: Scroll(lines_); break;
        default: break;
        }
    }

    // One step at once, then one every helpRepeat ms while the left button
    // stays down on the arrow.
    void HoldArrow(int arrowRow, int delta) {
        int buttons = kLeftButton, x = 0, y = 0;
        for (;;) {
            Scroll(delta);
            dos::Delay(Toolkit().helpRepeat);
            dos::MouseGetState(buttons, x, y);
            if (buttons != kLeftButton || x / 8 + 1 != X2() || y / 8 + 1 != arrowRow) return;
        }
    }

    const Topic& topic_;
    int col_, row_;
    int lines_, visible_;
    bool scrolls_;
    int top_ = 0;
};

}  // namespace

void SetHelpContext(int col, int row, int height, int topic) { Help() = {col, row, height, topic}; }

void ShowHelp(int col, int row, int topic) {
    if (topic < 1 || topic > help_file::kTopics || Toolkit().helpOpen) return;
    OpenFlag open;
    const std::optional<Topic> text = LoadTopic(topic);
    if (!text) return;
    HelpWindow window(col, row, *text);
    if (!window.Fits()) return;
    SavedUnder saved(col, row, window.X2(), window.Y2());
    window.Run();
}

void ShowContextHelp() { ShowHelp(Help().col, Help().row, Help().topic); }

}  // namespace tui
