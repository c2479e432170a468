#include "tui/file_list_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/paths.h"
#include "dos/clock.h"
#include "dos/console.h"
#include "dos/files.h"
#include "dos/video.h"
#include "tui/input.h"
#include "tui/list_moves.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace tui {

namespace {

// The same on colour and monochrome displays.
constexpr uint8_t kFrameAttr = 0x3F, kLineAttr = 0x30, kCursorAttr = 0x1F, kInside = 3;
constexpr int kRightFollowPauseMs = 100;
constexpr std::string_view kNothing = "   <Rien>   ";

class FileList {
public:
    FileList(int x1, int y1, int x2, int y2, int scrollDelayMs)
        : x2_(x2), c1_(x1 + 1), r1_(y1 + 1), r2_(y2 - 1), width_(x2 - x1 - 2), scrollDelayMs_(scrollDelayMs) {}

    void Fill(std::string_view path);
    void Browse();

private:
    int Height() const { return r2_ - r1_ + 1; }
    int CursorRow() const { return r1_ + position_.row - 1; }
    void DrawLine(int index, int screenRow, uint8_t attr) const;
    void DrawPage(int top) const;
    void Apply(Move move);
    void Follow(int button, int pauseMs);
    void ScrollInside(bool up) const;

    int x2_, c1_, r1_, r2_, width_, scrollDelayMs_;
    std::vector<std::string> names_;
    ListPosition position_;
};

void FileList::DrawLine(int index, int screenRow, uint8_t attr) const {
    std::string text = index >= 0 && index < static_cast<int>(names_.size()) ? " " + names_[index] : "";
    WriteAt(c1_, screenRow, attr, PadRight(text, width_ + 1).substr(0, static_cast<size_t>(width_ + 1)));
}

void FileList::DrawPage(int top) const {
    for (int row = r1_; row <= r2_; ++row) DrawLine(top - 1 + row - r1_, row, kLineAttr);
}

// The window's inside is the console's text window: its lines move as a block.
void FileList::ScrollInside(bool up) const {
    HideMouse();
    dos::GotoXY(1, 1);
    if (up) dos::DelLine();
    else dos::InsLine();
    ShowMouse();
}

void FileList::Fill(std::string_view path) {
    auto add = [&](std::string name) {
        names_.push_back(std::move(name));
        const int count = static_cast<int>(names_.size());
        if (count > Height()) ScrollInside(true);
        position_ = {count, count, std::min(count, Height())};
        DrawLine(count - 1, CursorRow(), kLineAttr);
    };
    dos::DirSearch search;
    for (int rc = search.First(base::JoinPath(path, "*.*"), dos::kAttrAny); rc == dos::kOk; rc = search.Next()) {
        const dos::SearchRec& entry = search.Found();
        if (entry.attr & (dos::kAttrDirectory | dos::kAttrLabel)) continue;
        add(entry.name);
    }
    if (names_.empty()) add(std::string(kNothing));
}

void FileList::Apply(Move move) {
    const int oldIndex = position_.number - 1, oldRow = CursorRow();
    MoveEffect effect = ApplyMove(move, position_, Height());
    switch (effect.kind) {
    case MoveEffect::Kind::None: return;
    case MoveEffect::Kind::Cursor: DrawLine(oldIndex, oldRow, kLineAttr); break;
    case MoveEffect::Kind::ScrollUp:
    case MoveEffect::Kind::ScrollDown:
        DrawLine(oldIndex, oldRow, kLineAttr);
        ScrollInside(effect.kind == MoveEffect::Kind::ScrollUp);
        break;
    case MoveEffect::Kind::Page: DrawPage(effect.top); break;
    }
    DrawLine(position_.number - 1, CursorRow(), kCursorAttr);
}

// While the button stays down the highlight follows the pointer; above or
// below the list it scrolls one entry per step.
void FileList::Follow(int button, int pauseMs) {
    while (MouseDragIn(button, 1, 1, dos::kColumns, dos::kRows)) {
        const int col = Mouse().ClickCol, row = Mouse().ClickRow;
        if (col < c1_ || col >= x2_) continue;
        const int before = position_.number;
        if (row < r1_) {
            Apply(Move::Up);
        } else if (row > r2_) {
            Apply(Move::Down);
        } else {
            const int target = position_.number + (row - CursorRow());
            if (target >= 1 && target <= position_.count && target != position_.number) {
                DrawLine(position_.number - 1, CursorRow(), kLineAttr);
                position_.number = target;
                position_.row = row - r1_ + 1;
                DrawLine(position_.number - 1, CursorRow(), kCursorAttr);
            }
        }
        if (position_.number != before && pauseMs > 0) dos::Delay(pauseMs);
    }
}

void FileList::Browse() {
    for (;;) {
        DrawLine(position_.number - 1, CursorRow(), kCursorAttr);
        if (KeyWaiting()) {
            switch (ReadWholeKey().code) {
            case key::Home: Apply(Move::Home); break;
            case key::End: Apply(Move::End); break;
            case key::Up: Apply(Move::Up); break;
            case key::Down: Apply(Move::Down); break;
            case key::PgUp: Apply(Move::PgUp); break;
            case key::PgDn: Apply(Move::PgDn); break;
            case key::Esc: return;
            default: break;
            }
            continue;
        }
        if (MouseDragIn(kLeftButton, c1_, r1_, x2_ - 1, r2_)) Follow(kLeftButton, 0);
        else if (MouseDragIn(kRightButton, c1_, r1_, x2_ - 1, r2_)) Follow(kRightButton, kRightFollowPauseMs);
        else if (MouseClickIn(kRightButton, x2_, r1_, x2_, r1_, true)) Apply(Move::Home);
        else if (MouseClickIn(kRightButton, x2_, r2_, x2_, r2_, true)) Apply(Move::End);
        else if (MouseClickIn(kLeftButton, x2_, r1_, x2_, r1_, false)) {
            Apply(Move::Up);
            dos::Delay(scrollDelayMs_);
        } else if (MouseClickIn(kLeftButton, x2_, r2_, x2_, r2_, false)) {
            Apply(Move::Down);
            dos::Delay(scrollDelayMs_);
        } else if (CloseBoxClicked()) {
            return;
        }
    }
}

}  // namespace

void FileListWindow(int x1, int y1, int x2, int y2, std::string_view path, int scrollDelayMs) {
    const std::string dir = UpperFold(base::StripTrailingBackslash(path));
    if (!base::DirectorySearchable(dir)) return;
    OpenWindow(x1, y1, x2, y2,
               {.frame = FrameStyle::Double, .frameAttr = kFrameAttr, .background = kInside, .closeBox = true});
    WriteAt(x2, y1 + 1, kFrameAttr, "\x1E");
    WriteAt(x2, y2 - 1, kFrameAttr, "\x1F");
    FileList list(x1, y1, x2, y2, scrollDelayMs);
    list.Fill(dir);
    list.Browse();
    CloseWindow();
}

}  // namespace tui
