/*
 * Checks the arithmetic behind the scrolling lists on plain values, with no screen or catalogue
 * file involved. A ListPosition is given as count, number and row, the last two counted from 1, so
 * the page's first entry is number - row + 1. ApplyMove changes the position in place and returns
 * how the page changed, while RestorePosition and PositionAfterRemoval return positions that keep
 * the same relation. The other tests cover the window's height, shortened paths and the
 * fixed-width text of a line.
 */
#include <gtest/gtest.h>

#include "lists/list_logic.h"

using namespace lists;
using Kind = MoveEffect::Kind;

TEST(ListLogic, WindowGrowsWithTheEntriesUpToTheFullHeight) {
    // The bottom is top + 3 + entries, here 2 + 3 + 3 = 8, held at the full height's 22; a
    // negative count is taken as 0.
    EXPECT_EQ(WindowBottom(2, 22, 3), 8);     // list area rows 5 to 7
    EXPECT_EQ(WindowBottom(2, 22, 2), 7);
    EXPECT_EQ(WindowBottom(2, 22, 17), 22);   // 17 list rows, 5 to 21
    EXPECT_EQ(WindowBottom(2, 22, 5000), 22);
    EXPECT_EQ(WindowBottom(2, 22, 0), 5);      // headings and separator only
    EXPECT_EQ(WindowBottom(2, 22, -300), 5);   // a damaged directory count
}

TEST(ListLogic, Moves) {
    struct Case {
        const char* name;
        Move move;
        ListPosition before;
        int height;
        ListPosition after;
        Kind kind;
        int top;
    };
    // A page move goes height - 1 entries, so one line stays in view: PgDn from 17 at height 17
    // gives 33 with top 17. The next would give 49, stops at 40 and puts the top at 40 - 17 + 1 =
    // 24. Inside a page, PgUp and PgDn first go to its edge.
    const Case cases[] = {
        {"up on the first entry", Move::Up, {20, 1, 1}, 17, {20, 1, 1}, Kind::None, 0},
        {"down on the last entry", Move::Down, {20, 20, 17}, 17, {20, 20, 17}, Kind::None, 0},
        {"down on a short list's last", Move::Down, {3, 3, 3}, 3, {3, 3, 3}, Kind::None, 0},
        {"down inside the page", Move::Down, {20, 4, 4}, 17, {20, 5, 5}, Kind::Cursor, 0},
        {"down on the last line scrolls", Move::Down, {18, 17, 17}, 17, {18, 18, 17}, Kind::ScrollUp, 0},
        {"up on the first line scrolls", Move::Up, {18, 2, 1}, 17, {18, 1, 1}, Kind::ScrollDown, 0},
        {"home", Move::Home, {20, 9, 3}, 17, {20, 1, 1}, Kind::Page, 1},
        {"home on the first entry", Move::Home, {20, 1, 1}, 17, {20, 1, 1}, Kind::None, 0},
        {"pgup to the first line", Move::PgUp, {40, 30, 5}, 17, {40, 26, 1}, Kind::Page, 26},
        {"pgup from the first line", Move::PgUp, {40, 30, 1}, 17, {40, 14, 1}, Kind::Page, 14},
        {"pgup stops at the first", Move::PgUp, {40, 10, 1}, 17, {40, 1, 1}, Kind::Page, 1},
        {"pgdn on a short list", Move::PgDn, {3, 1, 1}, 17, {3, 3, 3}, Kind::Page, 1},
        {"pgdn to the last line", Move::PgDn, {40, 5, 5}, 17, {40, 17, 17}, Kind::Page, 1},
        {"pgdn from the last line", Move::PgDn, {40, 17, 17}, 17, {40, 33, 17}, Kind::Page, 17},
        {"pgdn near the end", Move::PgDn, {40, 33, 17}, 17, {40, 40, 17}, Kind::Page, 24},
        {"pgdn at the very end", Move::PgDn, {40, 40, 17}, 17, {40, 40, 17}, Kind::None, 0},
        {"end", Move::End, {40, 3, 3}, 17, {40, 40, 17}, Kind::Page, 24},
        {"end on a short list", Move::End, {3, 1, 1}, 17, {3, 3, 3}, Kind::Page, 1},
        {"pgdn on an empty list", Move::PgDn, {0, 1, 1}, 1, {0, 1, 1}, Kind::None, 0},
    };
    for (const Case& c : cases) {
        ListPosition p = c.before;
        MoveEffect e = ApplyMove(c.move, p, c.height);
        EXPECT_EQ(p.number, c.after.number) << c.name;
        EXPECT_EQ(p.row, c.after.row) << c.name;
        EXPECT_EQ(e.kind, c.kind) << c.name;
        // Only a Page effect has its top compared; the 0 in the other rows is a filler.
        if (c.kind == Kind::Page) {
            EXPECT_EQ(e.top, c.top) << c.name;
        }
    }
}

TEST(ListLogic, SavedPositionIsTakenBackAndMadeToFit) {
    ListPosition p = RestorePosition(30, 6, 40, 17);
    EXPECT_EQ(p.number, 30);
    EXPECT_EQ(p.row, 6);
    EXPECT_EQ(p.Top(), 25);

    p = RestorePosition(90, 6, 40, 17);   // more than the entries read
    EXPECT_EQ(p.number, 40);
    // Row 9 for entry 2 would give a top of 2 - 9 + 1 = -6, so the row drops to 2 and the top is
    // 1.
    p = RestorePosition(2, 9, 40, 17);    // a row that would put the page before the first entry
    EXPECT_EQ(p.row, 2);
    p = RestorePosition(0, 0, 0, 1);      // an empty catalogue
    EXPECT_EQ(p.number, 1);
    EXPECT_EQ(p.row, 1);
}

TEST(ListLogic, PositionAfterARemoval) {
    struct Case {
        ListPosition before, after;
    };
    // The top stays while entries remain on the page: removing 20 at row 17 keeps top 4, so entry
    // 19 stands on row 16.
    const Case cases[] = {
        {{3, 1, 1}, {2, 1, 1}},      // the first of three: the next one takes its line
        {{3, 2, 2}, {2, 2, 2}},      // a middle one
        {{3, 3, 3}, {2, 2, 2}},      // the last: the one before it
        {{20, 20, 17}, {19, 19, 16}},
        {{20, 18, 1}, {19, 18, 1}},  // on the first line of a scrolled page
        {{20, 20, 1}, {19, 19, 1}},  // the last, alone on its page: the page starts one earlier
        {{1, 1, 1}, {0, 1, 1}},      // the only one: an empty list
    };
    for (const Case& c : cases) {
        const ListPosition p = PositionAfterRemoval(c.before);
        EXPECT_EQ(p.count, c.after.count) << c.before.number;
        EXPECT_EQ(p.number, c.after.number) << c.before.number;
        EXPECT_EQ(p.row, c.after.row) << c.before.number;
    }
}

TEST(ListLogic, PathsShortenedForTheDirectoryList) {
    // Without the drive this path has 30 characters; past 25, two dots and the last 23 are kept.
    EXPECT_EQ(ShortenPath("D:\\ARCHIVES\\UTILS\\EDITORS\\TOOLSET"), "..S\\UTILS\\EDITORS\\TOOLSET");
    EXPECT_EQ(ShortenPath("D:\\FILES\\GAMES\\LEVELS"), "FILES\\GAMES\\LEVELS");
    EXPECT_EQ(ShortenPath("D:"), "");
    EXPECT_EQ(ShortenPath("D:\\" + std::string(25, 'A')), std::string(25, 'A'));
}

TEST(ListLogic, LineColumnsAndSeparators) {
    std::vector<int> bars;
    std::string line = FormatLine({{" DISQUE", 31, false}, {"LBL", 11, false}, {"01/02/95", 8, true},
                                   {"4464", 7, true}, {"3", 4, true}},
                                  74, &bars);
    ASSERT_EQ(line.size(), 74u);
    EXPECT_EQ(line.substr(0, 7), " DISQUE");
    // Columns count from 0 and a separator takes three: text in 0 to 30 puts the first bar at 32,
    // and the next field starts at 34.
    EXPECT_EQ(bars, (std::vector<int>{32, 46, 57, 67}));
    EXPECT_EQ(line.substr(62, 4), "4464");
    EXPECT_EQ(line.substr(69, 4), "   3");

    // A number wider than its column cannot push the line over the frame.
    line = FormatLine({{"A", 70, false}, {"-32768", 4, true}}, 74, &bars);
    EXPECT_EQ(line.size(), 74u);
    // The same vector is passed again, so the bars of the earlier line must be gone.
    EXPECT_EQ(bars, (std::vector<int>{71}));
}
