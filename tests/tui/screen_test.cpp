#include "tui/screen.h"
#include "tui/state.h"

#include <gtest/gtest.h>

#include "dos/script.h"
#include "support/screen_text.h"

using testing_support::Attr;
using testing_support::Char;
using testing_support::RowText;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dos::UseScript();
        tui::SetPalette();
    }
};

TEST_F(ScreenTest, WriteAtRunsOnToTheNextRow) {
    tui::WriteAt(79, 1, 0x1F, "ABC");
    EXPECT_EQ(Char(79, 1), 'A');
    EXPECT_EQ(Char(80, 1), 'B');
    EXPECT_EQ(Char(1, 2), 'C');
    EXPECT_EQ(Attr(1, 2), 0x1F);
    EXPECT_EQ(tui::CellOffset(1, 2), 160);
    EXPECT_EQ(tui::CellOffset(80, 25), 3998);
}

TEST_F(ScreenTest, WriteAtPastTheLastCellIsDropped) {
    tui::WriteAt(79, 25, 0x07, "XYZ");
    EXPECT_EQ(Char(80, 25), 'Y');
    EXPECT_EQ(Char(1, 1), 0);
}

TEST_F(ScreenTest, WriteHotHighlightsBracketedRuns) {
    tui::WriteHot(1, 1, 0x30, 0x34, "[A]ide");
    EXPECT_EQ(RowText(1, 1, 5), std::string("Aide") + '\0');
    EXPECT_EQ(Attr(1, 1), 0x34);
    EXPECT_EQ(Attr(2, 1), 0x30);

    tui::WriteHot(1, 2, 0x30, 0x34, "a[b]c[d]");
    EXPECT_EQ(RowText(2, 1, 4), "abcd");
    const uint8_t expected[] = {0x30, 0x34, 0x30, 0x34};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Attr(i + 1, 2), expected[i]) << i;
}

TEST_F(ScreenTest, WritePaddedWidths) {
    struct Case { int left; std::string text; int right; std::string shown; };
    const Case cases[] = {
        {10, "abcde", 0, "     abcde"},
        {0, "ab", 6, "ab    "},
        {10, "abcdefghijkl", 0, "abcdefghijkl"},
        {4, "ab", 6, "  ab  "},
    };
    int row = 1;
    for (const auto& c : cases) {
        tui::WritePadded(1, row, 0x07, c.left, c.text, c.right);
        EXPECT_EQ(RowText(row, 1, static_cast<int>(c.shown.size())), c.shown) << c.text;
        EXPECT_EQ(Char(static_cast<int>(c.shown.size()) + 1, row), 0) << c.text;
        ++row;
    }
}

TEST_F(ScreenTest, WriteCentred) {
    tui::WriteCentred(5, 0x07, "ABCD");
    EXPECT_EQ(Char(39, 5), 'A');
    tui::WriteCentred(6, 0x07, "ABC");
    EXPECT_EQ(Char(39, 6), 'A');
}

TEST_F(ScreenTest, FramesAndLines) {
    tui::DrawFrame(1, 1, 80, 23, 0x1F, 2);
    EXPECT_EQ(Char(1, 1), 0xC9);
    EXPECT_EQ(Char(80, 1), 0xBB);
    EXPECT_EQ(Char(1, 23), 0xC8);
    EXPECT_EQ(Char(80, 23), 0xBC);
    EXPECT_EQ(Char(40, 1), 0xCD);
    EXPECT_EQ(Char(1, 12), 0xBA);
    EXPECT_EQ(Char(40, 12), 0);   // the inside is left alone

    tui::DrawFrame(10, 5, 12, 7, 0x07, 219);
    for (int x = 10; x <= 12; ++x) EXPECT_EQ(Char(x, 5), 0xDB);
    EXPECT_EQ(Char(11, 6), 0);

    tui::HorizontalLine(2, 24, 4, 1, 0x07);
    tui::VerticalLine(5, 24, 25, 2, 0x07);
    tui::HorizontalLine(6, 24, 6, '*', 0x07);
    EXPECT_EQ(RowText(24, 2, 6), "\xC4\xC4\xC4\xBA*");
    EXPECT_EQ(Char(5, 25), 0xBA);
    tui::HorizontalLine(9, 25, 8, 1, 0x07);   // first beyond last draws nothing
    EXPECT_EQ(Char(8, 25), 0);
}

TEST_F(ScreenTest, FillAreaColourZeroIsBrightWhiteOnBlack) {
    tui::FillArea(1, 1, 2, 1, 0);
    tui::FillArea(3, 1, 3, 1, 3);
    EXPECT_EQ(Attr(1, 1), 0x0F);
    EXPECT_EQ(Attr(2, 1), 0x0F);
    EXPECT_EQ(Attr(3, 1), 0x30);
    EXPECT_EQ(Char(3, 1), ' ');
}

TEST(Attributes, InverseAndContrast) {
    struct Inverse { uint8_t attr, expected; };
    for (auto c : {Inverse{0x1F, 0x71}, Inverse{0x77, 0x70}, Inverse{0x7F, 0x70}, Inverse{0x30, 0x03}, Inverse{0x4F, 0x74}})
        EXPECT_EQ(tui::InverseAttr(c.attr), c.expected) << int(c.attr);

    struct Contrast { uint8_t attr, colour, expected; };
    for (auto c : {Contrast{0x1F, 15, 0x1E}, Contrast{0x1F, 1, 0x1E}, Contrast{0x30, 15, 0x3F}, Contrast{0x30, 3, 0x3F},
                   Contrast{0x30, 4, 0x34}})
        EXPECT_EQ(tui::ContrastAttr(c.attr, c.colour), c.expected) << int(c.attr) << " " << int(c.colour);
}

TEST_F(ScreenTest, PaletteFollowsTheDisplayKind) {
    EXPECT_FALSE(tui::Mono());
    EXPECT_EQ(tui::Palette(tui::Role::MainBackground1), 0x01);
    EXPECT_EQ(tui::Palette(tui::Role::DesktopFrame2), 0x1F);
    EXPECT_EQ(tui::Palette(tui::Role::FileLine4), 0x1F);
    EXPECT_EQ(tui::Palette(tui::Role::DefaultButton13), 0x3F);
    EXPECT_EQ(tui::Palette(tui::Role::TranslationWindow39), 0x1C);
    EXPECT_EQ(tui::Toolkit().helpAttrs[0], 0x3F);

    dos::Video().mode = 7;
    tui::SetPalette();
    EXPECT_TRUE(tui::Mono());
    EXPECT_EQ(tui::Palette(tui::Role::MainBackground1), 0x07);
    EXPECT_EQ(tui::Palette(tui::Role::PlainText3), 0x70);
    EXPECT_EQ(tui::Palette(tui::Role::FileMarked24), 0x07);
    EXPECT_EQ(tui::Palette(tui::Role::TranslationWindow39), 0x7F);
    for (auto a : tui::Toolkit().helpAttrs) EXPECT_EQ(a, 0x70);
    dos::Video().mode = 3;
    tui::SetPalette();
}

TEST_F(ScreenTest, CursorShapesAndRevealCell) {
    tui::HideCursor();
    EXPECT_FALSE(dos::CursorVisible(dos::Video()));
    tui::UnderlineCursor();
    EXPECT_EQ(dos::Video().cursorStart, 6);
    EXPECT_EQ(dos::Video().cursorEnd, 7);

    tui::PutCell(10, 3, 'x', 0x33);
    tui::RevealCell(10, 3);
    EXPECT_EQ(Attr(10, 3), 0x3F);
    EXPECT_EQ(dos::Video().cursorCol, 9);
    EXPECT_EQ(dos::Video().cursorRow, 2);
    tui::PutCell(11, 3, 'y', 0x34);
    tui::RevealCell(11, 3);
    EXPECT_EQ(Attr(11, 3), 0x34);
}

}  // namespace
