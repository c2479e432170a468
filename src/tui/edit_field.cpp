/*
 * Edits the caller's string in place, so that string must outlive the field. scroll_ and pos_
 * together give the 1-based character index on which the edits work; the steps move pos_ first and
 * scroll only at the field's ends. ShowCursor and HideBlock go in pairs around each key, with no
 * cursor move between them, since both find the cell from pos_.
 */
#include "tui/edit_field.h"

#include <algorithm>

#include "dos/console.h"
#include "dos/video.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/text.h"

namespace tui {

EditField::EditField(int col, int row, int maxLen, int width, uint8_t firstAttr, uint8_t textAttr,
                     uint8_t cursorAttr, std::string& text)
    : col_(col), row_(row), maxLen_(maxLen), width_(width), textAttr_(firstAttr), cursorAttr_(cursorAttr),
      edgeAttr_(ContrastAttr(cursorAttr, 15)), text_(text) {
    pos_ = std::min({Length() + 1, width_ + 1, 80});
    Draw();
    // Changed only after Draw, so that the first display keeps firstAttr.
    textAttr_ = textAttr;
    fresh_ = true;   // the first display does not count: the first key still replaces
}

void EditField::Draw() {
    // Any redraw ends the fresh state, so after a cursor move a typed character no longer empties
    // the text.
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

void EditField::ShowCursor() {
    int col = std::min(CursorCol(), 80);
    dos::SetCursorPos(col - 1, row_ - 1);
    UnderlineCursor();
    blockShown_ = !insert_ && CursorCol() <= 80;
    if (blockShown_) {
        underBlock_ = AttrAt(col, row_);
        PutCell(col, row_, CharAt(col, row_), InverseAttr(cursorAttr_));
    }
}

void EditField::HideBlock() {
    if (blockShown_) PutCell(CursorCol(), row_, CharAt(CursorCol(), row_), underBlock_);
    blockShown_ = false;
}

void EditField::Type(char c) {
    // Tested before the fresh cases: Backspace on a fresh text removes one character and keeps the
    // rest.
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

void EditField::Empty() {
    text_.clear();
    pos_ = 1;
    scroll_ = 1;
}

void EditField::StepLeft() {
    if (--pos_ < 1) {
        pos_ = 1;
        scroll_ = std::max(1, scroll_ - 1);
    }
}

void EditField::StepRight() {
    if (Index() >= Length() + 1) return;
    // With width 10 the cursor may rest in column 11; a further step leaves it there and scrolls
    // by one.
    if (++pos_ > width_ + 1) {
        pos_ = width_ + 1;
        ++scroll_;
    }
}

void EditField::Home() {
    pos_ = 1;
    scroll_ = 1;
    Draw();
}

void EditField::End() {
    // For 25 characters in width 10, pos_ is 11 and scroll_ 16, which is index 26, just after the
    // last character.
    pos_ = std::min(Length() > width_ ? width_ + 1 : Length() + 1, 80);
    scroll_ = std::max(1, Length() - width_ + 1);
    Draw();
}

void EditField::Left() {
    StepLeft();
    Draw();
}

void EditField::Right() {
    if (Index() >= Length() + 1) return;
    StepRight();
    Draw();
}

void EditField::Backspace() {
    if (Index() == 1) {
        Beep();
        return;
    }
    text_.erase(static_cast<size_t>(Index() - 2), 1);
    StepLeft();
    Draw();
}

void EditField::Delete() {
    // Right of the field the cursor's character is out of view, so it is not deleted.
    if (Index() > Length() || pos_ > width_) {
        Beep();
        return;
    }
    text_.erase(static_cast<size_t>(Index() - 1), 1);
    Draw();
}

void EditField::Insert(char c) {
    bool onCharacter = Index() <= Length();
    bool replaces = !insert_ && onCharacter;
    // A full text still takes a character that replaces another, as the length stays the same.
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

}  // namespace tui
