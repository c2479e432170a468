// KORVREAD's moves through its text.
#include <gtest/gtest.h>

#include "installer/pager.h"
#include "tui/input.h"

namespace {

namespace key = tui::key;

// The case End gives 77 because the last page of 100 lines at height 23 starts at 100 - 23; PgDn
// from 70 would reach 93 and stops there too. A text shorter than the page stays at 0, and a key
// that is no move leaves the top alone.
TEST(PagerTop, MovesByLineAndPageWithinTheText) {
    struct Case { int top, key, lines, height, expected; };
    const Case cases[] = {
        {0, key::Down, 100, 23, 1},   {5, key::Up, 100, 23, 4},    {0, key::Up, 100, 23, 0},
        {0, key::PgDn, 100, 23, 23},  {70, key::PgDn, 100, 23, 77}, {10, key::PgUp, 100, 23, 0},
        {40, key::Home, 100, 23, 0},  {0, key::End, 100, 23, 77},   {77, key::Down, 100, 23, 77},
        {0, key::End, 10, 23, 0},     {0, key::PgDn, 10, 23, 0},    {3, key::Left, 100, 23, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(installer::PagerTop(c.top, c.key, c.lines, c.height), c.expected) << c.top << " key " << c.key;
}

TEST(SplitLines, DosAndUnixLineEnds) {
    EXPECT_EQ(installer::SplitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    // A final line end closes the last line and opens no empty one after it.
    EXPECT_EQ(installer::SplitLines("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(installer::SplitLines("").empty());
}

}  // namespace
