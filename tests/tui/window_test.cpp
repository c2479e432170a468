#include "tui/state.h"
#include "tui/window.h"

#include <gtest/gtest.h>

#include "dos/console.h"
#include "dos/script.h"
#include "dos/video.h"
#include "support/screen_text.h"
#include "tui/screen.h"

using testing_support::Attr;
using testing_support::Char;
using testing_support::RowText;

namespace {

constexpr uint8_t kFrame = 0x30, kFrameOff = 0x38, kTitle = 0x3E, kTitleOff = 0x37;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dos::UseScript();
        tui::ResetToolkit();
        // Every cell different, so that a cell put back in the wrong place shows.
        auto& mem = dos::Video().memory;
        for (size_t i = 0; i < mem.size(); i += 2) {
            mem[i] = static_cast<uint8_t>('A' + i / 2 % 26);
            mem[i + 1] = static_cast<uint8_t>(0x10 + i / 2 % 0x5F);
        }
        dos::TextAttr(0x1E);
        dos::SetCursorPos(4, 6);
    }
    void TearDown() override { tui::ResetToolkit(); }

    static void Open(int x1, int y1, int x2, int y2, bool shadow = true, std::string_view title = "",
                     tui::TitlePos pos = tui::TitlePos::TopCentre) {
        tui::OpenWindow(x1, y1, x2, y2,
                        {.frame = tui::FrameStyle::Double, .frameInactive = tui::FrameStyle::Single,
                         .frameAttr = kFrame, .frameAttrInactive = kFrameOff, .title = title, .titlePos = pos,
                         .titleAttr = kTitle, .titleAttrInactive = kTitleOff, .background = 4, .shadow = shadow,
                         .closeBox = true});
    }
};

TEST_F(WindowTest, ClosingPutsBackEveryCellAndTheConsole) {
    const auto before = dos::Video().memory;
    const dos::ConsoleState console = dos::Console();

    Open(20, 2, 78, 17);
    EXPECT_EQ(Char(20, 2), 0xFE);   // close box
    EXPECT_EQ(Char(78, 2), 0xBB);
    EXPECT_EQ(Char(20, 17), 0xC8);
    EXPECT_EQ(Attr(20, 17), kFrame);
    // The inside is the text window, cleared to the background with the foreground kept.
    EXPECT_EQ(dos::Console().left, 20);
    EXPECT_EQ(dos::Console().top, 2);
    EXPECT_EQ(dos::Console().right, 76);
    EXPECT_EQ(dos::Console().bottom, 15);
    EXPECT_EQ(Char(21, 3), ' ');
    EXPECT_EQ(Attr(77, 16), 0x4E);
    // The shadow: one row below from the third column, two columns right from the second row.
    for (auto [col, row] : {std::pair{22, 18}, {80, 18}, {79, 3}, {80, 17}}) {
        EXPECT_EQ(Attr(col, row), 0x07) << col << "," << row;
        EXPECT_EQ(Char(col, row), before[((row - 1) * 80 + col - 1) * 2]) << col << "," << row;
    }
    for (auto [col, row] : {std::pair{21, 18}, {79, 2}, {80, 19}})
        EXPECT_NE(Attr(col, row), 0x07) << col << "," << row;

    dos::GotoXY(3, 3);
    tui::CloseWindow();
    EXPECT_EQ(dos::Video().memory, before);
    EXPECT_EQ(dos::Console().left, console.left);
    EXPECT_EQ(dos::Console().right, console.right);
    EXPECT_EQ(dos::Console().textAttr, 0x1E);
    EXPECT_EQ(dos::Video().cursorCol, 4);
    EXPECT_EQ(dos::Video().cursorRow, 6);
    EXPECT_EQ(tui::WindowDepth(), 0);
}

TEST_F(WindowTest, ShadowPastTheScreenEdgeIsClippedAndRestored) {
    const auto before = dos::Video().memory;
    Open(60, 5, 80, 25);   // right and bottom edges: no shadow row, no shadow columns
    Open(40, 10, 79, 20);  // one shadow column on screen
    EXPECT_EQ(Attr(80, 11), 0x07);
    EXPECT_EQ(Attr(80, 21), 0x07);
    EXPECT_EQ(Attr(42, 21), 0x07);
    // Nothing runs on to the start of the next rows.
    for (int row = 5; row <= 25; ++row) {
        EXPECT_EQ(Attr(1, row), before[(row - 1) * 160 + 1]) << row;
        EXPECT_EQ(Attr(2, row), before[(row - 1) * 160 + 3]) << row;
    }
    tui::CloseWindow();
    tui::CloseWindow();
    EXPECT_EQ(dos::Video().memory, before);
}

TEST_F(WindowTest, CoveredWindowShowsItsInactiveFrame) {
    Open(5, 3, 40, 12, true, " Liste ");
    Open(20, 8, 60, 18);
    EXPECT_EQ(Char(5, 3), 0xDA);          // single frame, no close box
    EXPECT_EQ(Attr(5, 3), kFrameOff);
    EXPECT_EQ(Char(5, 12), 0xC0);
    EXPECT_EQ(Char(6, 3), 0xC4);
    EXPECT_EQ(Attr(RowText(3).find(" Liste ") + 1, 3), kTitleOff);
    EXPECT_EQ(Char(20, 8), 0xFE);

    tui::CloseWindow();
    EXPECT_EQ(Char(5, 3), 0xFE);
    EXPECT_EQ(Attr(5, 3), kFrame);
    EXPECT_EQ(Char(5, 12), 0xC8);
    EXPECT_EQ(Attr(RowText(3).find(" Liste ") + 1, 3), kTitle);
    EXPECT_EQ(dos::Console().left, 5);   // its inside is the text window again
    EXPECT_EQ(dos::Console().bottom, 10);
}

TEST_F(WindowTest, TitlePlacement) {
    struct Case { std::string title; tui::TitlePos pos; int col; int row; std::string shown; };
    // Frame 10..30: inside width 19, room for 17 characters of title.
    const Case cases[] = {
        {"ABCD", tui::TitlePos::TopCentre, 18, 5, "ABCD"},
        {"ABC", tui::TitlePos::TopCentre, 19, 5, "ABC"},
        {"ABCDEFGHIJKLMNOPQRSTU", tui::TitlePos::TopCentre, 12, 5, "ABCDEFGHIJKLMNOPQ"},
        {"ABC", tui::TitlePos::TopLeft, 12, 5, "ABC"},
        {"ABC", tui::TitlePos::TopRight, 26, 5, "ABC"},
        {"ABCD", tui::TitlePos::BottomCentre, 18, 9, "ABCD"},
        {"ABC", tui::TitlePos::BottomLeft, 12, 9, "ABC"},
        {"ABC", tui::TitlePos::BottomRight, 26, 9, "ABC"},
    };
    for (const auto& c : cases) {
        Open(10, 5, 30, 9, false, c.title, c.pos);
        int end = c.col + static_cast<int>(c.shown.size()) - 1;
        EXPECT_EQ(RowText(c.row, c.col, end), c.shown) << c.title;
        EXPECT_EQ(Attr(c.col, c.row), kTitle) << c.title;
        EXPECT_EQ(Char(c.col - 1, c.row), 0xCD) << c.title;
        EXPECT_EQ(Char(end + 1, c.row), 0xCD) << c.title;
        tui::CloseWindow();
    }
}

TEST_F(WindowTest, BlankFrameStylesAndNoCloseBox) {
    tui::OpenWindow(10, 5, 30, 9,
                    {.frame = tui::FrameStyle::Blank, .frameInactive = static_cast<tui::FrameStyle>(7),
                     .frameAttr = kFrame, .titleAttr = kTitle, .background = 3});
    EXPECT_EQ(Char(10, 5), ' ');
    EXPECT_EQ(Char(20, 9), ' ');
    EXPECT_EQ(Attr(30, 7), kFrame);
    tui::RedrawTopFrame(false);
    EXPECT_EQ(Char(10, 5), ' ');
    EXPECT_EQ(Char(10, 7), ' ');
}

TEST_F(WindowTest, CloseWithNoWindowDoesNothing) {
    const auto before = dos::Video().memory;
    tui::CloseWindow();
    tui::RedrawTopFrame(true);
    EXPECT_EQ(dos::Video().memory, before);
    EXPECT_EQ(dos::Console().textAttr, 0x1E);
}

TEST_F(WindowTest, SaveAndRestoreTheWholeScreen) {
    const auto before = dos::Video().memory;
    ASSERT_TRUE(tui::SaveScreen());
    dos::FullScreenWindow();
    dos::TextAttr(0x07);
    dos::ClrScr();
    dos::Write("C:\\>");
    tui::RestoreScreen();
    EXPECT_EQ(dos::Video().memory, before);
    EXPECT_EQ(dos::Video().cursorCol, 4);
    EXPECT_EQ(dos::Video().cursorRow, 6);
    // The copy is gone: a second restore changes nothing.
    tui::WriteAt(1, 1, 0x07, "X");
    tui::RestoreScreen();
    EXPECT_EQ(Char(1, 1), 'X');
}

}  // namespace
