#include <gtest/gtest.h>

#include "dos/terminal/cursor_report.h"

namespace {

using dos::term::ParseCursorReport;

TEST(CursorReport, ReadsTheFirstWholeReport) {
    struct Case { std::string_view bytes; int row, col; } found[] = {
        {"\x1b[12;1R", 12, 1},
        {"\x1b[1;80R", 1, 80},
        {"typed\x1b[24;5R", 24, 5},          // keys typed before the answer
        {"\x1b[A\x1b[3;7R", 3, 7},            // a key sequence first
        {"\x1b[5;6R\x1b[9;9R", 5, 6},
    };
    for (const auto& c : found) {
        auto cell = ParseCursorReport(c.bytes);
        ASSERT_TRUE(cell) << c.bytes.substr(1);
        EXPECT_EQ(cell->row, c.row) << c.bytes.substr(1);
        EXPECT_EQ(cell->col, c.col) << c.bytes.substr(1);
    }
    for (std::string_view none : {"", "\x1b[12;1", "\x1b[;1R", "\x1b[12R", "\x1b[0;0R", "\x1b[1;2;3R", "12;1R"})
        EXPECT_FALSE(ParseCursorReport(none)) << none;
}

}  // namespace
