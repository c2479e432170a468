/*
 * Checks how areas of the screen are turned into input. DrawAreas draws a table of Area records
 * and PollAreas walks it, giving back the key typed, the action of the area clicked, or a drag. A
 * letter in square brackets in a caption gives the area its Alt key. Area numbers count from 1,
 * and 0 means no area.
 */
#include "tui/areas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dos/backend.h"
#include "dos/mouse.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"

namespace {

namespace key = tui::key;
using testing_support::RowText;

TEST(Areas, AltKeysComeFromTheHotLetters) {
    const tui::Area areas[] = {{.caption = "[L]ecture"}, {.caption = "C[o]pier"}, {.caption = "[?]"},
                               {.caption = "Plain"},     {.caption = "Opt[i]ons"}, {.caption = "[q]uitte"}};
    EXPECT_EQ(tui::AltKeyOf("[L]ecture"), key::AltL);
    EXPECT_EQ(tui::AltKeyOf("C[o]pier"), key::AltO);
    EXPECT_EQ(tui::AltKeyOf("[?]"), key::None);
    EXPECT_EQ(tui::AltKeyOf("Plain"), key::None);
    EXPECT_EQ(tui::AltKeyOf("["), key::None);
    EXPECT_EQ(tui::AreaOfAltKey(areas, key::AltL), 1);
    EXPECT_EQ(tui::AreaOfAltKey(areas, key::AltO), 2);
    EXPECT_EQ(tui::AreaOfAltKey(areas, key::AltI), 5);
    EXPECT_EQ(tui::AreaOfAltKey(areas, key::AltQ), 6);
    EXPECT_EQ(tui::AreaOfAltKey(areas, key::AltZ), 0);
    // "[?]" and "Plain" have None as their Alt key too, so a plain comparison would answer 3 here.
    EXPECT_EQ(tui::AreaOfAltKey(areas, key::None), 0);
}

// A machine that counts its polls and has nothing to tell.
struct CountingMachine : dos::Backend {
    int* pumps;
    explicit CountingMachine(int* counter) : pumps(counter) {}
    bool Pump(int) override {
        ++*pumps;
        return false;
    }
    uint64_t Milliseconds() override { return 0; }
    void Sleep(int) override {}
    void Beep(int, int) override {}
    void Wall(int64_t& s, int& h) override { s = h = 0; }
};

class AreaPoll : public testing_support::ScreenTest {};

// The table mixes several kinds of area, so a walk that polled the machine again for each of them
// would count more than 1.
TEST_F(AreaPoll, OnePassLooksAtTheInputOnce) {
    const tui::Area areas[] = {
        {.col = 2, .row = 24, .caption = "[L]ecture", .action = key::AltL},
        {.kind = tui::AreaKind::MenuItem, .col = 20, .row = 1, .caption = "[R]echerche", .action = key::AltR},
        {.kind = tui::AreaKind::Click, .col = 1, .row = 1, .action = key::Del},
        {.kind = tui::AreaKind::Repeat, .col = 18, .row = 3, .action = key::Up},
        {.kind = tui::AreaKind::Drag, .col = 1, .row = 3, .action = key::None, .col2 = 17, .row2 = 22},
        {.kind = tui::AreaKind::CloseBox, .action = key::Esc},
    };
    // Kept in the test and not in the machine, because SetMachine takes over ownership of the
    // machine.
    int pumps = 0;
    dos::SetMachine(std::make_unique<CountingMachine>(&pumps));
    const tui::AreaHit hit = tui::PollAreas(areas, {});
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(hit.area, nullptr);
    EXPECT_EQ(hit.value, key::None);
}

TEST_F(AreaPoll, ClicksOverrideTheKeyAndDragsStopTheWalk) {
    const tui::Area areas[] = {
        {.kind = tui::AreaKind::Drag, .col = 1, .row = 3, .action = key::None, .col2 = 17, .row2 = 22},
        {.col = 30, .row = 24, .caption = "[S]etup", .action = key::AltS},
    };
    // Focus 2 is the second area, Setup. Its caption has 7 characters and the brackets show as
    // blanks, which fills columns 30 to 36.
    tui::DrawAreas(areas, {.shadow = 1, .focus = 2});
    EXPECT_EQ(RowText(24, 30, 36), " Setup ");
    EXPECT_EQ(testing_support::Attr(32, 24), tui::Palette(tui::Role::DefaultButton13));

    script->Keys("x", 0).Click(32, 24);
    std::vector<tui::AreaHit> hits;
    testing_support::RepeatUntilScriptEnds([&] {
        // Passes that bring neither an area nor a key are left out, so just the typed key and the
        // click remain.
        if (tui::AreaHit h = tui::PollAreas(areas, {.shadow = 1}); h.area || h.event.IsKey()) hits.push_back(h);
    });
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].value, 'x');
    EXPECT_EQ(hits[1].value, key::AltS);
    EXPECT_EQ(hits[1].area, &areas[1]);

    Start();
    // Column 5, row 10 lies inside the drag area, columns 1 to 17 and rows 3 to 22; the earlier
    // click at column 32, row 24 lay outside it.
    script->Press(5, 10).Release();
    ASSERT_TRUE(testing_support::PollUntil([&] { return tui::PollAreas(areas, {}).dragged; }));
}

}  // namespace
