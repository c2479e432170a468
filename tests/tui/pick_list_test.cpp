#include "tui/pick_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dos/script.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "tui/help.h"
#include "tui/state.h"
#include "tui/window.h"

using testing_support::Attr;
using testing_support::Char;
using testing_support::RowText;
namespace key = tui::key;

namespace {

TEST(PickStep, MovesScrollsWrapsAndSkipsSeparators) {
    struct Case {
        const char* what;
        tui::PickView before;
        int direction;
        std::set<int> separators;
        int current, top;
        bool moved;
    };
    const Case cases[] = {
        {"down inside the window", {24, 10, 3, 1}, +1, {}, 4, 1, true},
        {"down from the last row scrolls", {24, 10, 10, 1}, +1, {}, 11, 2, true},
        {"up from the first row scrolls", {24, 10, 5, 5}, -1, {}, 4, 4, true},
        {"up past item 1 wraps to the last row", {24, 10, 1, 1}, -1, {}, 10, 1, true},
        {"down past the last item wraps to the first row", {24, 10, 24, 15}, +1, {}, 15, 15, true},
        {"a separator is jumped over", {6, 6, 2, 1}, +1, {3, 4}, 5, 1, true},
        {"a separator on the row wrapped to is skipped", {6, 6, 1, 1}, -1, {6}, 5, 1, true},
        {"a separator above the window scrolls past it", {24, 10, 5, 5}, -1, {4}, 3, 3, true},
        {"nothing else to reach", {3, 3, 2, 1}, +1, {1, 3}, 2, 1, false},
    };
    for (const Case& c : cases) {
        tui::PickView v = c.before;
        bool moved = tui::PickStep(v, c.direction, [&](int item) { return c.separators.count(item) > 0; });
        EXPECT_EQ(moved, c.moved) << c.what;
        EXPECT_EQ(v.current, c.current) << c.what;
        EXPECT_EQ(v.top, c.top) << c.what;
    }
}

TEST(PickItem, TopicTextAndSeparator) {
    EXPECT_EQ(tui::PickItemTopic("008  C:"), 8);
    EXPECT_EQ(tui::PickItemTopic("0x8  C:"), 0);
    EXPECT_EQ(tui::PickItemText("008  C:"), "  C:");
    EXPECT_EQ(tui::PickItemText("000@-----"), "-----");
    EXPECT_TRUE(tui::PickItemIsSeparator("000@-----"));
}

constexpr uint8_t kFrame = 0x30, kText = 0x30, kHigh = 0x1F;

class PickList : public testing_support::ScreenTest {
protected:
    void Prepare() override { tui::ResetPickList(); }

    void Drives() {
        for (int i = 0; i < 24; ++i) tui::SetPickItem(std::string("008  ") + char('C' + i) + ":", i + 1);
    }
    tui::KeyCode Run(int& selected, bool closeAfter = true, bool resumable = false, int maxRows = 10) {
        tui::KeyCode k = key::None;
        tui::RunPickList({23, 10, 6, maxRows, kFrame, 3, kText, kHigh}, selected, k, closeAfter, resumable);
        return k;
    }
};

TEST_F(PickList, DrivePickerScrollsAndChooses) {
    Drives();
    for (int i = 0; i < 10; ++i) script->Extended(key::Down);
    int selected = 1;
    EXPECT_THROW(Run(selected), dos::ScriptEnded);
    // Window (23,10)-(30,21); D: to M: shown, M: current on the last row.
    EXPECT_EQ(Char(23, 10), 0xFE);
    EXPECT_EQ(Char(30, 21), 0xD9);
    EXPECT_EQ(RowText(11, 24, 29), "  D:  ");
    EXPECT_EQ(RowText(20, 24, 29), "  M:  ");
    EXPECT_EQ(Attr(24, 20), kHigh);
    EXPECT_EQ(Attr(24, 19), kText);
    EXPECT_EQ(Char(30, 11), 0x18);
    EXPECT_EQ(Char(30, 20), 0x19);
    EXPECT_EQ(tui::Help().topic, 8);

    testing_support::ResetToolkit();   // the items go with the rest of the toolkit's state
    Drives();
    script = &dos::UseScript();
    script->Extended(key::Up).Keys("\r");   // wraps to J:, the item on the last row
    selected = 1;
    EXPECT_EQ(Run(selected), key::Enter);
    EXPECT_EQ(selected, 10);
    EXPECT_EQ(tui::WindowDepth(), 0);
    EXPECT_EQ(tui::Help().topic, 0);
}

TEST_F(PickList, TheWheelOverTheWindowMovesThreeItemsAStep) {
    Drives();
    // Down twice, up once; a turn away from the window does nothing.
    script->Wheel(26, 15, 1).Wheel(24, 21, 1).Wheel(26, 11, -1).Wheel(60, 5, 1).Keys("\r");
    int selected = 1;
    EXPECT_EQ(Run(selected), key::Enter);
    EXPECT_EQ(selected, 4);
}

TEST_F(PickList, ShortListShrinksAndEscGivesTheEntryValueBack) {
    tui::SetPickItem("001 Un", 1);
    tui::SetPickItem("000@------", 2);
    tui::SetPickItem("003 Trois", 3);
    script->Extended(key::Down).Click(25, 12).Extended(key::Down).Keys("\x1B");
    int selected = 1;
    EXPECT_EQ(Run(selected, false), key::Esc);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(Char(30, 11), 0xB3);   // no marks: everything is shown
    EXPECT_EQ(Char(30, 13), 0xB3);
    EXPECT_EQ(Char(23, 14), 0xC0);   // the window ends below item 3
    // Down jumped the separator, the click on it did nothing, Down wrapped to item 1.
    EXPECT_EQ(Attr(24, 11), kHigh);
    EXPECT_EQ(Attr(24, 12), kText);
    EXPECT_EQ(Attr(24, 13), kText);
    EXPECT_EQ(RowText(12, 24, 29), "------");
}

TEST_F(PickList, ClickChoosesAndRightClickCancels) {
    Drives();
    script->Click(25, 14);
    int selected = 1;
    EXPECT_EQ(Run(selected), key::Enter);
    EXPECT_EQ(selected, 4);

    script->Click(60, 3, tui::kRightButton);
    selected = 2;
    EXPECT_EQ(Run(selected), key::Esc);
    EXPECT_EQ(selected, 2);
}

TEST_F(PickList, ResumableListKeepsItsWindowAcrossAClickOutside) {
    for (int i = 1; i <= 5; ++i) tui::SetPickItem("01" + std::to_string(i) + " Option " + std::to_string(i), i);
    script->Extended(key::Down).Extended(key::Down).Click(70, 5);
    int selected = 1;
    EXPECT_EQ(Run(selected, false, true), tui::kPickClickOutside);
    EXPECT_EQ(tui::WindowDepth(), 1);
    EXPECT_EQ(tui::Help().topic, 13);

    // The caller changes the current item's text and goes on.
    tui::SetPickItem("013 Chang\x82", 3);
    script->Keys("\r");
    EXPECT_EQ(Run(selected, false, true), key::Enter);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(tui::WindowDepth(), 1);
    EXPECT_EQ(RowText(13, 24, 29), " Chang");
    EXPECT_EQ(Attr(24, 13), kHigh);
}

}  // namespace
