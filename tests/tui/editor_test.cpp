/*
 * Drives the line editor with scripted keys and clicks, then checks the edited text, the key that
 * ended the edit and the cells left on the screen. The input has to be queued before the editor is
 * called, because the call returns only when a key or click ends the edit; a script that runs out
 * first throws dos::ScriptEnded.
 */
#include "tui/editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "dos/keyboard.h"
#include "dos/script.h"
#include "dos/video.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/window.h"

using testing_support::Attr;
using testing_support::RowText;

namespace {

// An extended key has ch 0 and is told by its scan code; shift is the shift state that the script
// reports with the key.
struct K {
    uint8_t ch, scan, shift;
};
// The scan code stays 0, so a character has to be recognised by ch alone. That matters for 'G' and
// 'O', whose codes 71 and 79 equal the scan codes of Home and End.
constexpr K C(char c) { return {static_cast<uint8_t>(c), 0, 0}; }
constexpr K kEnter{13, 28, 0}, kEsc{27, 1, 0}, kBackspace{8, 14, 0};
constexpr K kHome{0, 71, 0}, kEnd{0, 79, 0}, kLeft{0, 75, 0}, kRight{0, 77, 0}, kUp{0, 72, 0};
constexpr K kIns{0, 82, 0}, kDel{0, 83, 0}, kAlt0{0, 129, 0};
constexpr K kCtrlLeft{0, 115, dos::kShiftCtrl}, kCtrlRight{0, 116, dos::kShiftCtrl};
// The scan codes of the line above without Ctrl in the shift state; they must act as plain Left
// and Right.
constexpr K kBareCtrlLeft{0, 115, 0}, kBareCtrlRight{0, 116, 0};

// The field: a window whose inside starts at (11, 6); window column 2, row 3
// is screen column 12, row 8.
constexpr int kFieldCol = 12, kFieldRow = 8;
constexpr uint8_t kText = 0x4F, kCursor = 0x3F;
const uint8_t kEdge = tui::ContrastAttr(kCursor, 15);

class EditorTest : public testing_support::ScreenTest {
protected:
    void Prepare() override {
        tui::OpenWindow(10, 5, 70, 12, {.frame = tui::FrameStyle::Single, .frameAttr = 0x38, .title = " Setup ",
                                        .background = 3, .closeBox = true});
    }

    // Typed by hand, a pause after each key: the Ctrl state read is that key's.
    void Type(const std::vector<K>& keys) {
        for (K k : keys) script->Key(k.ch, k.scan, k.shift);
    }

    tui::KeyCode Edit(std::string& text, int maxLen, int width) {
        tui::KeyCode key = 0;
        tui::EditLine(2, 3, maxLen, width, kText, kCursor, key, text);
        return key;
    }
};

// The cursor starts behind the text, which is still fresh: a character typed first replaces all of
// it, while a moving or deleting key ends that state and keeps the text. An ignored key such as Up
// leaves it fresh, so Up and x turn ABC into x.
TEST_F(EditorTest, EditingKeys) {
    struct Case {
        const char* what;
        std::string start;
        int maxLen, width;
        std::vector<K> keys;
        std::string expected;
        tui::KeyCode key;
        size_t beeps;
    };
    // Ctrl+Left and Ctrl+Right reuse the last character typed that was not a blank. In the
    // Ctrl+Left case ABC becomes ABCz, two Lefts put the cursor on C, z replaces the B before it
    // and the cursor lands on that z, so y goes in ahead of it: AyzCz.
    const Case cases[] = {
        {"first key replaces", "C:\\TEMP", 40, 20, {C('D'), kEnter}, "D", 13, 0},
        {"End then a key appends", "C:\\TEMP", 40, 20, {kEnd, C('X'), kEnter}, "C:\\TEMPX", 13, 0},
        {"Enter keeps the text cut to maxLen", "ABCDEFGH", 5, 20, {kEnter}, "ABCDE", 13, 0},
        {"Esc gives back the text cut to maxLen", "ABCDEFGH", 5, 20, {C('x'), C('y'), kBackspace, kEsc}, "ABCDE",
         27, 0},
        {"fresh Space empties without a blank", "ABC", 40, 20, {C(' '), C('x'), kEnter}, "x", 13, 0},
        {"Space later inserts a blank", "ABC", 40, 20, {kEnd, C(' '), C('x'), kEnter}, "ABC x", 13, 0},
        {"Backspace deletes before the cursor", "ABC", 40, 20, {kBackspace, kBackspace, kEnter}, "A", 13, 0},
        {"Backspace at the first character beeps", "ABC", 40, 20, {kHome, kBackspace, kEnter}, "ABC", 13, 1},
        {"Left at the first column stays", "ABC", 40, 20, {kHome, kLeft, kLeft, C('x'), kEnter}, "xABC", 13, 0},
        {"Left then insert", "ABC", 40, 20, {kEnd, kLeft, C('x'), kEnter}, "ABxC", 13, 0},
        {"Right ends the fresh state", "ABC", 40, 20, {kRight, C('x'), kEnter}, "ABCx", 13, 0},
        {"Home Right insert", "ABC", 40, 20, {kHome, kRight, C('x'), kEnter}, "AxBC", 13, 0},
        {"Del under the cursor", "ABC", 40, 20, {kHome, kDel, kEnter}, "BC", 13, 0},
        {"Del past the end beeps", "ABC", 40, 20, {kEnd, kDel, kEnter}, "ABC", 13, 1},
        {"maxLen 3: a digit replaces", "150", 3, 3, {C('7'), kEnter}, "7", 13, 0},
        {"maxLen 3: insert when full beeps", "150", 3, 3, {kHome, C('7'), kEnter}, "150", 13, 1},
        {"maxLen 3: overwrite replaces", "150", 3, 3, {kHome, kIns, C('7'), kEnter}, "750", 13, 0},
        {"overwrite past the end when full beeps", "AB", 3, 10, {kHome, kIns, C('x'), C('y'), C('z'), C('w'), kEnter},
         "xyz", 13, 1},
        {"Ins twice is insert again", "AB", 9, 10, {kHome, kIns, kIns, C('x'), kEnter}, "xAB", 13, 0},
        {"Ctrl+Right repeats the last character", "AB", 9, 10, {kEnd, C('x'), kCtrlRight, kCtrlRight, kEnter},
         "ABxxx", 13, 0},
        {"Ctrl+Right without Ctrl moves right", "ABC", 9, 10, {kHome, kBareCtrlRight, C('x'), kEnter}, "AxBC", 13, 0},
        {"Ctrl+Left replaces the character before", "ABC", 9, 10,
         {kEnd, C('z'), kLeft, kLeft, kCtrlLeft, C('y'), kEnter}, "AyzCz", 13, 0},
        {"Ctrl+Left without Ctrl moves left", "ABC", 9, 10, {kEnd, kBareCtrlLeft, C('x'), kEnter}, "ABxC", 13, 0},
        {"a blank is not the last character", "AB", 9, 10, {kEnd, C('q'), C(' '), kCtrlRight, kEnter}, "ABq q", 13,
         0},
        {"Alt+0 inserts a zero byte", "AB", 9, 10, {kEnd, kAlt0, kEnter}, std::string("AB\0", 3), 13, 0},
        {"other extended keys are ignored", "ABC", 9, 10, {kUp, C('x'), kEnter}, "x", 13, 0},
        {"a capital G is a character, not Home", "ABC", 9, 10, {kEnd, C('G'), C('O'), kEnter}, "ABCGO", 13, 0},
    };
    for (const auto& c : cases) {
        // Beeps are compared as exact counts, so a case must not inherit those, or unread keys,
        // from the one before.
        Start();
        Type(c.keys);
        std::string text = c.start;
        tui::KeyCode key = 0;
        // Keys that failed to end the edit would run the script dry and throw, so this also proves
        // the ending key was accepted.
        ASSERT_NO_THROW(key = Edit(text, c.maxLen, c.width)) << c.what;
        EXPECT_EQ(text, c.expected) << c.what;
        EXPECT_EQ(key, c.key) << c.what;
        EXPECT_EQ(script->beeps.size(), c.beeps) << c.what;
        EXPECT_FALSE(dos::CursorVisible(dos::Video())) << c.what;
    }
}

TEST_F(EditorTest, ScrollingFieldMarksItsEdges) {
    struct Case {
        const char* what;
        std::vector<K> keys;
        std::string shown;
        bool firstEdge, lastEdge;
        int cursorCol;   // where the cursor was left, in the field
    };
    // Ten characters in five cells: after End the cursor is at position 6, one cell right of J.
    // Five Lefts bring it to F at position 1 without scrolling, and only the sixth scrolls to show
    // E.
    const Case cases[] = {
        {"on entry", {}, "ABCDE", false, true, 6},
        {"End", {kEnd}, "FGHIJ", true, false, 6},
        {"End, then back to the first column", {kEnd, kLeft, kLeft, kLeft, kLeft, kLeft}, "FGHIJ", true, false, 1},
        {"one more Left scrolls", {kEnd, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft}, "EFGHI", true, true, 1},
        {"Right past the field scrolls", {kHome, kRight, kRight, kRight, kRight, kRight, kRight}, "BCDEF", true, true,
         6},
        {"Home", {kEnd, kHome}, "ABCDE", false, true, 1},
    };
    for (const auto& c : cases) {
        Start();
        Type(c.keys);
        script->Key(tui::key::Enter);
        std::string text = "ABCDEFGHIJ";
        Edit(text, 20, 5);
        EXPECT_EQ(RowText(kFieldRow, kFieldCol, kFieldCol + 4), c.shown) << c.what;
        EXPECT_EQ(Attr(kFieldCol, kFieldRow), c.firstEdge ? kEdge : kText) << c.what;
        EXPECT_EQ(Attr(kFieldCol + 4, kFieldRow), c.lastEdge ? kEdge : kText) << c.what;
        EXPECT_EQ(Attr(kFieldCol + 2, kFieldRow), kText) << c.what;
        // The video cursor counts from 0 and field positions from 1, so position 6 means screen
        // column 12 + 6 - 1 = 17.
        EXPECT_EQ(dos::Video().cursorCol + 1, kFieldCol + c.cursorCol - 1) << c.what;
        EXPECT_EQ(dos::Video().cursorRow + 1, kFieldRow) << c.what;
    }
}

TEST_F(EditorTest, OverwriteShowsABlockAndLeavesNoTrace) {
    Type({kHome, kIns});
    std::string text = "AB";
    EXPECT_THROW(Edit(text, 20, 6), dos::ScriptEnded);   // still waiting, the block shown
    EXPECT_EQ(Attr(kFieldCol, kFieldRow), tui::InverseAttr(kCursor));
    EXPECT_EQ(RowText(kFieldRow, kFieldCol, kFieldCol + 5), "AB    ");

    // With the cursor just right of a full field the block stands on a cell
    // that is not the field's, and that cell gets its own look back.
    Start();
    // Character and look both differ from the field's, so a cell that is not given back shows up
    // below.
    tui::PutCell(kFieldCol + 2, kFieldRow, 0xB3, 0x38);
    // Ins puts the block on the foreign cell, Left takes it into the field and Right back out, so
    // that cell is covered twice and must be restored both times.
    Type({kIns, kLeft, kRight, kEnter});
    text = "AB";
    Edit(text, 20, 2);
    EXPECT_EQ(text, "AB");
    EXPECT_EQ(tui::CharAt(kFieldCol + 2, kFieldRow), 0xB3);
    EXPECT_EQ(Attr(kFieldCol + 2, kFieldRow), 0x38);
    EXPECT_EQ(Attr(kFieldCol + 1, kFieldRow), kText);
}

// Typing x first replaces the fresh text, so the result tells the two endings apart: accepting
// gives x with 13, cancelling gives the old text with 27.
TEST_F(EditorTest, MouseEndsTheEdit) {
    struct Case { const char* what; int col, row, buttons; std::string expected; tui::KeyCode key; };
    const Case cases[] = {
        {"left click elsewhere accepts", 60, 20, tui::kLeftButton, "x", 13},
        {"left click in the field accepts", kFieldCol + 1, kFieldRow, tui::kLeftButton, "x", 13},
        {"right click cancels", 60, 20, tui::kRightButton, "C:\\TEMP", 27},
        {"close box cancels", 10, 5, tui::kLeftButton, "C:\\TEMP", 27},
    };
    for (const auto& c : cases) {
        Start();
        Type({C('x')});
        script->Click(c.col, c.row, c.buttons);
        std::string text = "C:\\TEMP";
        tui::KeyCode key = 0;
        ASSERT_NO_THROW(key = Edit(text, 40, 20)) << c.what;
        EXPECT_EQ(text, c.expected) << c.what;
        EXPECT_EQ(key, c.key) << c.what;
    }
}

}  // namespace
