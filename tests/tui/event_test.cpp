#include "tui/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/keyboard.h"
#include "dos/mouse.h"
#include "dos/script.h"
#include "dos/terminal/delivery.h"
#include "dos/terminal/input_decoder.h"
#include "support/fresh_screen.h"
#include "tui/input.h"

namespace {

namespace key = tui::key;
using Kind = tui::Event::Kind;

tui::Event KeyOf(uint8_t ch, uint8_t scan) { return {.kind = Kind::Key, .ch = ch, .scan = scan}; }

// The one-byte key: a character stands for itself, an extended key for its scan
// code, so that the pairs below are one key to the screens that switch on it.
TEST(OneByteKey, CharactersAndScanCodesShareOneByte) {
    struct Case {
        tui::Event event;
        tui::KeyCode expected;
    };
    const std::vector<Case> cases = {
        {KeyOf('A', 30), key::F7},     {KeyOf(0, 65), key::F7},       // "A" and F7
        {KeyOf('S', 31), key::Del},    {KeyOf(0, 83), key::Del},      // "S" and Del
        {KeyOf('P', 25), key::Down},   {KeyOf(0, 80), key::Down},     // "P" and Down
        {KeyOf('H', 35), key::Up},     {KeyOf('R', 19), key::Ins},
        {KeyOf('a', 30), 'a'},         {KeyOf(13, 28), key::Enter},   {KeyOf(0, 30), key::AltA},
        {KeyOf(27, 1), key::Esc},      {KeyOf(0, 59), key::F1},
        {{.kind = Kind::Press, .buttons = 1, .col = 5, .row = 5}, key::None},
        {{.kind = Kind::Wheel, .col = 5, .row = 5, .steps = 1}, key::None},
        {{}, key::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tui::OneByteKey(c.event), c.expected) << int(c.event.ch) << "," << int(c.event.scan);
}

class Events : public testing_support::ScreenTest {};

TEST_F(Events, KeysThenMouseChangesInOrder) {
    script->Extended(80, dos::kShiftCtrl, 0).Idle(1).Press(10, 5).Move(12, 6).Release(1);
    std::vector<tui::Event> got;
    testing_support::RepeatUntilScriptEnds([&] {
        if (tui::Event e = tui::PollEvent(); e.kind != Kind::None) got.push_back(e);
    });
    ASSERT_EQ(got.size(), 4u);
    EXPECT_TRUE(got[0].Extended());
    EXPECT_EQ(got[0].scan, 80);
    EXPECT_TRUE(got[0].Ctrl());
    EXPECT_EQ(got[1].kind, Kind::Press);
    EXPECT_EQ(got[1].buttons, tui::kLeftButton);
    EXPECT_EQ(got[1].col, 10);
    EXPECT_EQ(got[1].row, 5);
    EXPECT_EQ(got[2].kind, Kind::Drag);
    EXPECT_EQ(got[2].col, 12);
    EXPECT_EQ(got[3].kind, Kind::Release);
    EXPECT_EQ(got[3].buttons, tui::kLeftButton);
}

// What the terminal sends for a wheel turn reaches a loop as a wheel event at
// its cell, and the driver's buttons and pointer stay as they were.
TEST_F(Events, WheelReportsReachTheLoopAndLeaveTheMouseAlone) {
    dos::MouseSetPos(8 * 20, 8 * 3);
    const dos::MouseDriver before = dos::Mouse();
    dos::term::InputDecoder decoder;
    std::vector<dos::term::InputEvent> decoded;
    decoder.Feed("\x1b[<65;40;12M\x1b[<64;41;13M\x1b[<81;2;2M", decoded);
    for (const auto& e : decoded) EXPECT_FALSE(dos::term::Deliver(e));
    script->Wheel(70, 20, 1);

    std::vector<tui::Event> got;
    testing_support::RepeatUntilScriptEnds([&] {
        if (tui::Event e = tui::PollEvent(); e.kind != Kind::None) got.push_back(e);
    });
    ASSERT_EQ(got.size(), 4u);
    const std::vector<std::vector<int>> expected = {{1, 40, 12}, {-1, 41, 13}, {1, 2, 2}, {1, 70, 20}};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, Kind::Wheel) << i;
        EXPECT_EQ((std::vector<int>{got[i].steps, got[i].col, got[i].row}), expected[i]) << i;
    }
    EXPECT_TRUE(got[2].Ctrl());
    EXPECT_EQ(dos::Mouse().buttons, before.buttons);
    EXPECT_EQ(dos::Mouse().x, before.x);
    EXPECT_EQ(dos::Mouse().y, before.y);
}

// A fast spin: the turns at one cell, one way, wait as one turn of all their
// steps; another cell or the other way is a turn of its own.
TEST_F(Events, WheelTurnsWaitingAtOneCellAddUp) {
    for (int i = 0; i < 40; ++i) dos::WheelEvent({.steps = 1, .col0 = 9, .row0 = 9});
    dos::WheelEvent({.steps = -1, .col0 = 9, .row0 = 9});
    dos::WheelEvent({.steps = -1, .col0 = 9, .row0 = 9});
    dos::WheelEvent({.steps = -1, .col0 = 3, .row0 = 9});
    std::vector<int> steps;
    for (dos::WheelTurn turn; dos::TakeWheel(turn);) steps.push_back(turn.steps);
    EXPECT_EQ(steps, (std::vector<int>{40, -2, -1}));
}

TEST_F(Events, WheelTurnsTypedAheadAreFlushedWithTheKeys) {
    dos::WheelEvent({.steps = 1});
    dos::PushKey({'x', 45});
    tui::FlushKeyboard();
    script->Idle(1);
    testing_support::RepeatUntilScriptEnds([] { EXPECT_EQ(tui::PollEvent().kind, Kind::None); });
}

// F1 is taken when a loop looks at the keys, not when it arrives: the help
// opens from whatever loop looks, sees the keys typed after it in order, and
// swallows a second F1 while it is open.
TEST_F(Events, HelpKeyIsFilteredWhereLoopsLook) {
    std::string trace;
    dos::SetHelpHook([&] {
        trace += "[help";
        for (;;) {
            const tui::Event e = tui::ReadKeyEvent();
            if (e.ch == 27) break;
            trace += e.ch != 0 ? std::string(1, static_cast<char>(e.ch)) : "#" + std::to_string(e.scan);
        }
        trace += "]";
    });
    dos::PushKey({'a', 30});
    dos::PushKey({0, 59});
    EXPECT_EQ(trace, "") << "nothing runs while keys arrive";
    dos::PushKey({'b', 48});
    dos::PushKey({0, 59});   // swallowed by the open help
    dos::PushKey({27, 1});
    dos::PushKey({'c', 46});

    script->Idle(2).Extended(59, 0, 0).Keys("d\x1b", 0);
    // A work loop that looks without waiting opens the help as a reading loop does.
    while (!dos::KeyPressedNow()) {
    }
    trace += static_cast<char>(tui::ReadKeyEvent().ch);
    trace += static_cast<char>(tui::ReadKeyEvent().ch);
    testing_support::RepeatUntilScriptEnds([&] {
        if (tui::Event e = tui::PollEvent(); e.IsKey()) trace += "<" + std::to_string(e.ch) + ">";
    });
    EXPECT_EQ(trace, "a[helpb]c[helpd]");
    dos::ClearHelpHook();
}

}  // namespace
