#pragma once
// The field of the line editors: one text edited in place on one screen row,
// in a window of `width` columns that scrolls sideways. Positions are 1-based
// as the user sees them: scroll is the first visible character, pos the
// cursor's column in the field (width + 1 is just right of it). The editors
// around it read the keys and decide what each one does.
#include <cstdint>
#include <string>

namespace tui {

class EditField {
public:
    // col, row: the field's first cell on the screen. The text is drawn in
    // firstAttr until the first change, then in textAttr; the edges of a
    // text that runs past the field show in ContrastAttr(cursorAttr, 15).
    EditField(int col, int row, int maxLen, int width, uint8_t firstAttr, uint8_t textAttr, uint8_t cursorAttr,
              std::string& text);

    // True until the first redraw after entry: the first key that changes
    // the text empties it first.
    bool Fresh() const { return fresh_; }
    bool InsertMode() const { return insert_; }
    char LastChar() const { return lastChar_; }

    void Draw();
    // The hardware cursor on the cursor cell; overwrite mode shows a block
    // until HideBlock.
    void ShowCursor();
    void HideBlock();

    // A character typed: Backspace deletes, a Space on a fresh field only
    // empties it, any other character replaces a fresh text and is inserted.
    void Type(char c);
    void Home();
    void End();
    void Left();
    void Right();            // nothing after the last character
    void Backspace();
    void Delete();
    void Insert(char c);
    void ToggleInsert() { insert_ = !insert_; }

private:
    int Length() const { return static_cast<int>(text_.size()); }
    int Index() const { return scroll_ + pos_ - 1; }
    int CursorCol() const { return col_ + pos_ - 1; }
    void Empty();
    void StepLeft();
    void StepRight();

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

}  // namespace tui
