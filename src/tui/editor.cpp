#include "tui/editor.h"

#include <algorithm>
#include <string_view>

#include "dos/console.h"
#include "dos/video.h"
#include "tui/screen.h"
#include "tui/text.h"

namespace tui {
namespace {

// A key or what a click stands for; extended keys are told apart from
// characters here, so that typing a capital G does not act as Home.
using Input = WholeKey;

Input WaitInput() {
    for (;;) {
        if (KeyWaiting()) return ReadWholeKey();
        if (MouseClickIn(kRightButton, 1, 1, 80, 25, true)) return {key::Esc, false};
        if (MouseClickIn(kLeftButton, 1, 1, 80, 25, true)) {
            int boxCol = 0, boxRow = 0;
            CloseBoxCell(boxCol, boxRow);
            bool onCloseBox = Mouse().ClickCol == boxCol && Mouse().ClickRow == boxRow;
            return {onCloseBox ? key::Esc : key::Enter, false};
        }
    }
}

// The field's state for one edit. Positions are 1-based as the user sees
// them: scroll is the first visible character, pos the cursor's column in
// the field (width + 1 is just right of it), Index() the character under it.
class Field {
public:
    Field(int col, int row, int maxLen, int width, uint8_t textAttr, uint8_t cursorAttr, std::string& text)
        : col_(col), row_(row), maxLen_(maxLen), width_(width), textAttr_(textAttr), cursorAttr_(cursorAttr),
          edgeAttr_(ContrastAttr(cursorAttr, 15)), text_(text) {
        pos_ = std::min({Length() + 1, width_ + 1, 80});
        Draw();
        fresh_ = true;   // the first display does not count: the first key still replaces
    }

    void Draw() {
        fresh_ = false;
        std::string shown;
        if (static_cast<size_t>(scroll_ - 1) < text_.size())
            shown = text_.substr(static_cast<size_t>(scroll_ - 1), static_cast<size_t>(width_));
        shown.resize(static_cast<size_t>(width_), ' ');
        WriteAt(col_, row_, textAttr_, shown);
        if (scroll_ > 1) PutCell(col_, row_, CharAt(col_, row_), edgeAttr_);
        if (Length() > scroll_ + width_ - 1) {
            int last = col_ + width_ - 1;
            PutCell(last, row_, CharAt(last, row_), edgeAttr_);
        }
    }

    // The hardware cursor on the cursor cell; overwrite mode shows a block.
    void ShowCursor() {
        int col = std::min(CursorCol(), 80);
        dos::SetCursorPos(col - 1, row_ - 1);
        UnderlineCursor();
        blockShown_ = !insert_ && CursorCol() <= 80;
        if (blockShown_) {
            underBlock_ = AttrAt(col, row_);
            PutCell(col, row_, CharAt(col, row_), InverseAttr(cursorAttr_));
        }
    }

    void HideBlock() {
        if (blockShown_) PutCell(CursorCol(), row_, CharAt(CursorCol(), row_), underBlock_);
        blockShown_ = false;
    }

    void Act(Input in) {
        if (!in.extended) {
            ActOnCharacter(static_cast<char>(in.code));
            return;
        }
        switch (in.code) {
        case key::Home: Home(); break;
        case key::End: End(); break;
        case key::Left: Left(); break;
        case key::Right: Right(); break;
        case key::Ins: insert_ = !insert_; break;
        case key::Del: Delete(); break;
        case key::CtrlRight:
            if (CtrlDown()) Insert(lastChar_);
            else Right();
            break;
        case key::CtrlLeft:
            if (CtrlDown()) {
                Backspace();
                Insert(lastChar_);
                Left();
            } else {
                Left();
            }
            break;
        case key::Alt0: Insert('\0'); break;
        default: break;
        }
    }

private:
    int Length() const { return static_cast<int>(text_.size()); }
    int Index() const { return scroll_ + pos_ - 1; }
    int CursorCol() const { return col_ + pos_ - 1; }

    void ActOnCharacter(char c) {
        if (c == key::Backspace) {
            Backspace();
        } else if (c == key::Space && fresh_) {
            Empty();
            Draw();
        } else {
            if (fresh_) Empty();
            Insert(c);
        }
    }

    void Empty() {
        text_.clear();
        pos_ = 1;
        scroll_ = 1;
    }

    void StepLeft() {
        if (--pos_ < 1) {
            pos_ = 1;
            scroll_ = std::max(1, scroll_ - 1);
        }
    }

    void StepRight() {
        if (Index() >= Length() + 1) return;
        if (++pos_ > width_ + 1) {
            pos_ = width_ + 1;
            ++scroll_;
        }
    }

    void Home() {
        pos_ = 1;
        scroll_ = 1;
        Draw();
    }

    void End() {
        pos_ = std::min(Length() > width_ ? width_ + 1 : Length() + 1, 80);
        scroll_ = std::max(1, Length() - width_ + 1);
        Draw();
    }

    void Left() {
        StepLeft();
        Draw();
    }

    void Right() {
        if (fresh_) Draw();
        StepRight();
        Draw();
    }

    void Backspace() {
        if (Index() == 1) {
            Beep();
            return;
        }
        text_.erase(static_cast<size_t>(Index() - 2), 1);
        StepLeft();
        Draw();
    }

    void Delete() {
        if (Index() > Length() || pos_ > width_) {
            Beep();
            return;
        }
        text_.erase(static_cast<size_t>(Index() - 1), 1);
        Draw();
    }

    void Insert(char c) {
        bool onCharacter = Index() <= Length();
        bool replaces = !insert_ && onCharacter;
        if (Length() >= maxLen_ && !(replaces && Length() == maxLen_)) {
            Beep();
            return;
        }
        if (replaces) text_.erase(static_cast<size_t>(Index() - 1), 1);
        text_.insert(static_cast<size_t>(Index() - 1), 1, c);
        StepRight();
        if (c != ' ') lastChar_ = c;
        Draw();
    }

    int col_, row_, maxLen_, width_;
    uint8_t textAttr_, cursorAttr_, edgeAttr_;
    std::string& text_;
    int scroll_ = 1;
    int pos_ = 1;
    bool insert_ = true;
    bool fresh_ = true;
    char lastChar_ = ' ';
    bool blockShown_ = false;
    uint8_t underBlock_ = 0;
};

}  // namespace

void EditLine(int col, int row, int maxLen, int width, uint8_t textAttr, uint8_t cursorAttr, KeyCode& key,
              std::string& text) {
    maxLen = std::max(maxLen, 0);
    width = std::max(width, 1);
    if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<size_t>(maxLen));
    const std::string saved = text;
    const auto& con = dos::Console();
    Field field(con.left + col, con.top + row, maxLen, width, textAttr, cursorAttr, text);
    key = key::Space;

    for (;;) {
        field.ShowCursor();
        Input in = WaitInput();
        field.HideBlock();
        if (!in.extended && (in.code == key::Enter || in.code == key::Esc)) {
            key = in.code;
            break;
        }
        field.Act(in);
    }
    HideCursor();
    if (key == key::Esc) text = saved;
}

}  // namespace tui
