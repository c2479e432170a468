/*
 * Exercises mouse and keyboard input on a scripted machine: buttons that count on release, areas
 * that repeat or take a press once, dragging, picking a word, and key codes with their shift
 * state. A test queues input and then polls the function under test until it answers or the script
 * runs out, since polling is what moves the script on. The state of the press and pointer is kept
 * in tui::Mouse() between calls, so the order of calls and earlier presses affect later answers.
 */
#include "tui/input.h"

#include <gtest/gtest.h>

#include "dos/clock.h"
#include "dos/console.h"
#include "dos/keyboard.h"
#include "dos/mouse.h"
#include "dos/script.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "tui/screen.h"
#include "tui/state.h"

using testing_support::Attr;
using testing_support::RowText;

namespace {

using testing_support::PollUntil;
using testing_support::RepeatUntilScriptEnds;

class InputTest : public testing_support::ScreenTest {
protected:
    // Polls a button until the script has run out; counts the clicks it answered.
    int ClicksOn(int col, int row, std::string_view caption) {
        int clicks = 0;
        RepeatUntilScriptEnds([&] {
            if (tui::ButtonClicked(tui::kLeftButton, col, row, 1, 0x38, 0x4F, caption)) ++clicks;
            dos::Poll(0);   // the loop polls on even without a mouse
        });
        return clicks;
    }
};

TEST(Captions, WidthAndHotAttributes) {
    // The brackets mark the hot letter and take no cell: eight characters less two give 6.
    EXPECT_EQ(tui::CaptionWidth("  [O]k  "), 6);
    EXPECT_EQ(tui::CaptionWidth("[Q]uitter"), 7);   // seven letters shown
    EXPECT_EQ(tui::CaptionWidth("Plain"), 5);
    tui::Toolkit().mono = false;
    // The background digit stays and the foreground becomes 4 in colour or 15 on monochrome.
    EXPECT_EQ(tui::HotAttr(0x3F), 0x34);
    tui::Toolkit().mono = true;
    EXPECT_EQ(tui::HotAttr(0x70), 0x7F);
    // The flag is shared with other tests in the program, so it goes back to colour.
    tui::Toolkit().mono = false;
}

TEST_F(InputTest, ButtonLooksAndShadow) {
    // The 1 adds one blank on each side: 6 + 2 = 8 cells, columns 10 to 17, with the hot O in 10 +
    // 1 + 2 = 13. The shadow lies one cell to the right and one row below.
    tui::DrawButton(10, 5, 1, 0x38, 0x4F, "  [O]k  ");
    EXPECT_EQ(RowText(5, 10, 17), "   Ok   ");
    EXPECT_EQ(Attr(13, 5), 0x34);
    EXPECT_EQ(testing_support::Char(18, 5), 0xDC);
    EXPECT_EQ(RowText(6, 11, 18), std::string(8, '\xDF'));
    EXPECT_EQ(Attr(18, 6), 0x10);

    tui::Mouse().LookFlag = false;
    // Held down, the face moves one column right onto its side shadow: column 10 turns into
    // background, the O moves to 14 and the lower shadow is blanked.
    tui::DrawButtonPressed(10, 5, 1, 0x38, 0x4F, "  [O]k  ");
    EXPECT_EQ(RowText(5, 10, 18), "    Ok   ");
    EXPECT_EQ(Attr(10, 5), 0x10);
    EXPECT_EQ(Attr(14, 5), 0x4F);   // no hot colour while held down
    EXPECT_EQ(RowText(6, 11, 18), std::string(8, ' '));
    tui::Mouse().LookFlag = true;
}

TEST_F(InputTest, ClickReleasedInsideCounts) {
    tui::DrawButton(10, 5, 1, 0x38, 0x4F, "[Q]uitter");
    script->Click(12, 5);
    EXPECT_EQ(ClicksOn(10, 5, "[Q]uitter"), 1);
    // Seven letters and two blanks fill columns 10 to 18, so 19 is the side shadow. The pressed
    // look covers it, and finding it here shows that the button was redrawn.
    EXPECT_EQ(RowText(5, 10, 19), " Quitter \xDC");   // resting look again
}

TEST_F(InputTest, DraggedOffAndReleasedOutsideIsNoClick) {
    tui::DrawButton(10, 5, 1, 0x38, 0x4F, "[Q]uitter");
    // Column 30 is beyond the button's last column, 18. Releasing there cancels the click, but the
    // resting look has to return all the same.
    script->Press(12, 5).Move(30, 5).Release();
    EXPECT_EQ(ClicksOn(10, 5, "[Q]uitter"), 0);
    EXPECT_EQ(RowText(5, 10, 19), " Quitter \xDC");
}

TEST_F(InputTest, DraggedBackOnBeforeReleaseCounts) {
    // The place of the release decides, not the path: leaving for column 30 in between costs
    // nothing.
    script->Press(12, 5).Move(30, 5).Move(15, 5).Release();
    EXPECT_EQ(ClicksOn(10, 5, "[Q]uitter"), 1);
}

TEST_F(InputTest, PressHeldFromBeforeDoesNotPressANewButton) {
    // The press that closed the previous window is still held over the new button.
    tui::Mouse().Armed = false;
    // With Armed off this press is ignored, but its release arms the button again, which is why
    // the next click counts.
    script->Press(12, 5).Release();
    EXPECT_EQ(ClicksOn(10, 5, "[Q]uitter"), 0);
    script->Click(12, 5);
    EXPECT_EQ(ClicksOn(10, 5, "[Q]uitter"), 1);
}

TEST_F(InputTest, HeldStillRepeatsUntilMoved) {
    script->Press(40, 3, tui::kLeftButton, 20).Move(41, 3, 20).Move(40, 3, 20).Release();
    int hits = 0;
    // The area is the single cell (40, 3), and false asks for a hit on each poll: about 20 hits
    // come from the still press, and moving to column 41 ends it for good.
    RepeatUntilScriptEnds([&] { hits += tui::MouseClickIn(tui::kLeftButton, 40, 3, 40, 3, false); });
    EXPECT_GE(hits, 15);   // every poll of the still press
    EXPECT_LE(hits, 21);   // nothing after moving one cell, even back on the arrow
}

TEST_F(InputTest, OnceTakesAPressOnlyOnce) {
    script->Press(40, 3, tui::kLeftButton, 20).Release();
    int hits = 0;
    // A press just as long, this time over the whole screen; true uses it up at the first hit.
    RepeatUntilScriptEnds([&] { hits += tui::MouseClickIn(tui::kLeftButton, 1, 1, 80, 25, true); });
    EXPECT_EQ(hits, 1);
}

TEST_F(InputTest, DragFollowsThePointer) {
    script->Press(10, 5, tui::kLeftButton, 1).Move(10, 6, 1).Move(10, 7, 1).Release();
    std::vector<int> rows;
    RepeatUntilScriptEnds([&] {
        // A still pointer answers on many polls, so a row equal to the last one is dropped and
        // only changes are kept.
        if (tui::MouseDragIn(tui::kLeftButton, 1, 5, 80, 7) && (rows.empty() || rows.back() != tui::Mouse().ClickRow))
            rows.push_back(tui::Mouse().ClickRow);
    });
    EXPECT_EQ(rows, (std::vector<int>{5, 6, 7}));
}

TEST_F(InputTest, NoDriverAnswersFalse) {
    script->NoMouse();
    // The driver is looked for here, so this has to run again after the script has taken the mouse
    // away.
    tui::MouseInit();
    script->Click(12, 5);
    EXPECT_FALSE(tui::Mouse().Present);
    EXPECT_FALSE(tui::MouseClickIn(tui::kLeftButton, 1, 1, 80, 25, true));
    EXPECT_EQ(ClicksOn(10, 5, "[Q]uitter"), 0);
}

TEST_F(InputTest, WordAtMouse) {
    tui::WriteAt(1, 10, 0x1F, "  hello world");
    tui::WriteAt(75, 11, 0x1F, " final");   // a word ending in column 80
    struct Case { int col, row; bool found; std::string word; int firstCol; };
    // "hello" covers columns 3 to 7 and "world" 9 to 13. The clicks hit a middle letter, a last
    // letter, a blank, and the last screen column, where no blank follows the word.
    const Case cases[] = {
        {5, 10, true, "hello", 3},
        {13, 10, true, "world", 9},
        {2, 10, false, "", 0},             // a blank cell
        {80, 11, true, "final", 76},
    };
    for (const auto& c : cases) {
        Start();
        // Finding a word recolours it on the screen, so each case needs the text written afresh.
        tui::WriteAt(1, 10, 0x1F, "  hello world");
        tui::WriteAt(75, 11, 0x1F, " final");
        script->Click(c.col, c.row);
        int pos = 1;
        std::string word;
        const bool found = PollUntil([&] { return tui::WordAtMouse(tui::kLeftButton, pos, 1, 80, 25, 0x3F, word); });
        EXPECT_EQ(found, c.found) << c.col;
        EXPECT_EQ(word, c.word) << c.col;
        if (c.found) {
            // pos reports the word's first letter, not the cell clicked, and the cell before it
            // must keep its old attribute.
            EXPECT_EQ(pos, tui::CellOffset(c.firstCol, c.row));
            EXPECT_EQ(Attr(c.firstCol, c.row), 0x3F);
            EXPECT_EQ(Attr(c.firstCol - 1, c.row), 0x1F);
        } else {
            EXPECT_EQ(Attr(3, 10), 0x1F);   // the screen is unchanged
        }
    }
}

TEST_F(InputTest, CloseBoxOfTheTextWindow) {
    dos::Window(21, 3, 77, 16);   // inside of a window framed from (20,2)
    // The close box sits one column left of the text window's corner and one row above it; (21, 2)
    // is already the plain top line.
    script->Click(20, 2);
    EXPECT_TRUE(PollUntil(tui::CloseBoxClicked));
    script->Click(21, 2);
    EXPECT_FALSE(PollUntil(tui::CloseBoxClicked));
}

TEST_F(InputTest, MouseAreaIsGivenInCells) {
    script->Idle(10);
    tui::SetMouseArea(1, 1, 80, 21);
    // Events count cells from 0, while the area and the answers count from 1.
    dos::MouseEvent(0, 69, 23);          // the pointer moved to column 70, row 24
    EXPECT_EQ(tui::MouseRow(), 21);      // held inside rows 1 to 21
    EXPECT_EQ(tui::MouseColumn(), 70);
    tui::SetMouseArea(1, 1, 80, 25);
    // The event is sent again because the earlier one was held at row 21; widening the area is
    // followed by a new position here.
    dos::MouseEvent(0, 69, 23);
    EXPECT_EQ(tui::MouseRow(), 24);
}

TEST_F(InputTest, CtrlAndShiftFromTheLastEvent) {
    script->Key(0, 116, dos::kShiftCtrl).Key('A', 0, dos::kShiftLeft);
    // An extended key takes two reads, 0 and then the scan code. The shift state follows the key
    // last read, so Ctrl still shows after 116 although the Shift key is next in the script.
    EXPECT_EQ(tui::ReadKeyCode(), 0);
    EXPECT_EQ(tui::ReadKeyCode(), 116);
    EXPECT_TRUE(tui::CtrlDown());
    EXPECT_FALSE(tui::ShiftDown());
    EXPECT_EQ(tui::ReadKeyCode(), 'A');
    EXPECT_TRUE(tui::ShiftDown());
    EXPECT_FALSE(tui::CtrlDown());
}

TEST_F(InputTest, FlushEmptiesTheTypeAhead) {
    script->Keys("abc", 0).Idle(5).Keys("d");
    for (int i = 0; i < 4; ++i) dos::Poll(0);   // a, b and c arrive; d comes later
    // The idle gap keeps d out of the buffer at this moment; a flush that also swallowed later
    // input would lose it.
    tui::FlushKeyboard();
    EXPECT_EQ(tui::ReadKeyCode(), 'd');
}

}  // namespace

namespace {

// A scroll arrow held still acts at once, then after a pause, then at a steady
// pace however often the loop looks; a new press acts at once again.
TEST_F(InputTest, ArrowsRepeatAtTheirOwnPace) {
    // The long press yields the timed repeats; the second is short enough to give a single hit,
    // the last one in the list.
    script->Press(40, 3, tui::kLeftButton, 200).Release(2).Press(40, 3, tui::kLeftButton, 1).Release();
    std::vector<uint64_t> at;
    RepeatUntilScriptEnds([&] {
        if (tui::RepeatClickIn(tui::kLeftButton, 40, 3, 40, 3)) at.push_back(dos::Milliseconds());
        dos::Poll(1);
    });
    ASSERT_GE(at.size(), 3u);
    EXPECT_GE(at[1] - at[0], 300u) << "the pause before the first repeat";
    // The loop stops before the last entry, which belongs to the second press. That one comes
    // sooner than the steady pace allows, so the release must have reset the timing.
    for (size_t i = 2; i + 1 < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 50u) << "the steady pace, " << i;
    EXPECT_LT(at.back() - at[at.size() - 2], 50u) << "the second press acts at once";
}

}  // namespace
