#include <gtest/gtest.h>

#include "tui/screen.h"

TEST(Screen, Placeholder) { EXPECT_EQ(tui::CellOffset(1, 2), 160); }
