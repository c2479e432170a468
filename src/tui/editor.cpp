/*
 * Runs one field until Enter or Esc. WaitInput turns keys and clicks into one kind of input, Act
 * applies it to the field, and EditLine loops over the two, changing the caller's string directly
 * and putting the saved copy back on Esc.
 */
#include "tui/editor.h"

#include <algorithm>
#include <string_view>

#include "dos/console.h"
#include "tui/areas.h"
#include "tui/edit_field.h"
#include "tui/screen.h"

namespace tui {
namespace {

// A key or what a click stands for; extended keys are told apart from
// characters here, so that typing a capital G does not act as Home.
using Input = WholeKey;

Input WaitInput() {
    constexpr Area kClicks[] = {kRightClickEsc, kLeftClickEnter};
    for (;;) {
        const Event input = PollEvent();
        if (input.IsKey()) return KeyOf(input);
        const AreaHit hit = HitAreas(kClicks, {}, input);
        // Marked as not extended, because EditLine ends on Enter and Esc only in that form.
        if (hit.value == key::Esc) return {key::Esc, false};
        if (hit.value == key::Enter) {
            int boxCol = 0, boxRow = 0;
            // A left click anywhere counts as Enter, so one on the close box has to be told apart
            // here.
            CloseBoxCell(boxCol, boxRow);
            bool onCloseBox = Mouse().ClickCol == boxCol && Mouse().ClickRow == boxRow;
            return {onCloseBox ? key::Esc : key::Enter, false};
        }
    }
}

// The keys of the line editor on its field.
void Act(EditField& field, Input in) {
    if (!in.extended) {
        field.Type(static_cast<char>(in.code));
        return;
    }
    switch (in.code) {
    case key::Home: field.Home(); break;
    case key::End: field.End(); break;
    case key::Left: field.Left(); break;
    case key::Right:
        // At the end of the text Right() returns without drawing; this redraw ends the fresh state
        // there too.
        if (field.Fresh()) field.Draw();
        field.Right();
        break;
    case key::Ins: field.ToggleInsert(); break;
    case key::Del: field.Delete(); break;
    case key::CtrlRight:
        if (CtrlDown()) field.Insert(field.LastChar());
        else field.Right();
        break;
    case key::CtrlLeft:
        if (CtrlDown()) {
            // With 'x' as the last character, "abc" and the cursor after the c become "abx" with
            // the cursor on the x.
            field.Backspace();
            field.Insert(field.LastChar());
        }
        field.Left();
        break;
    case key::Alt0: field.Insert('\0'); break;
    default: break;
    }
}

}  // namespace

void EditLine(int col, int row, int maxLen, int width, uint8_t textAttr, uint8_t cursorAttr, KeyCode& key,
              std::string& text) {
    maxLen = std::max(maxLen, 0);
    width = std::max(width, 1);
    if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<size_t>(maxLen));
    // Copied after the cut, so Esc gives back at most maxLen characters.
    const std::string saved = text;
    const auto& con = dos::Console();
    EditField field(con.left + col, con.top + row, maxLen, width, textAttr, textAttr, cursorAttr, text);
    key = key::Space;

    for (;;) {
        field.ShowCursor();
        Input in = WaitInput();
        // Has to come before Act, which may move the cursor that HideBlock finds the block by.
        field.HideBlock();
        if (!in.extended && (in.code == key::Enter || in.code == key::Esc)) {
            key = in.code;
            break;
        }
        Act(field, in);
    }
    HideCursor();
    if (key == key::Esc) text = saved;
}

}  // namespace tui
